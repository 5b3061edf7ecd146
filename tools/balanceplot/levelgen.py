#!/usr/bin/env python3
"""Writes the level catalogue: 56 levels in eight stages. Deterministic (fixed seed); the knobs
at the top are the balance, tuned with scripts/balance-report.
Usage: levelgen.py resources/Data/Levels/LevelData.xml"""
import random, sys

LEVELS = 56
SEED = 20261223
# Levels before this one draw from one stream in level order; from it on every sequence has a
# stream of its own, so retuning one late level or wave leaves the others as they were.
OWN_STREAMS_FROM = 35
# The share of the new type in the first wave of its level, and in the later waves.
INTRO_FIRST, INTRO_LATER = 0.45, 0.15
# The chance that a sequence brings two enemies (more in the final wave).
PAIR = 0.15
# One more wave every this many levels (three in the first ones).
WAVES_EVERY = 11
STAGE_ENDS = [7, 13, 20, 28, 34, 41, 48, 56]
# Where each enemy type first walks in: a level of its own, then it joins the mix.
INTRO = {1: '01', 2: '02', 4: '03', 6: '04', 8: '05', 10: '06', 13: '07', 16: '08', 19: '09',
         23: '10', 27: '11', 31: '12', 36: '13', 41: '14'}
# The pressure of a level, 0 up to PRESSURE_FROM rising to 1 at the last: more pairs, more
# sequences per wave and shorter waits between them. Extra enemies mostly feed the player's
# experience (shots earn it), so pressure only shapes the last stages; the rise through the middle
# comes from the heavy types below.
PRESSURE_PAIR, PRESSURE_SEQ, PRESSURE_GAP = 0.25, 0.3, 0.15
PRESSURE_SHAPE = 0.5
PRESSURE_FROM = 23
GOLD_STEP, GOLD_CAP = 30, 1200
# The levels where the wave rule overshoots get fewer sequences: the first levels with six and
# seven waves (34 stays as it was), the one with two scientists to guard (50) and the last before
# the final level.
LEVEL_EASE = {43: 0.9, 44: 0.8, 45: 0.75, 50: 0.75, 55: 0.8}
# One more sequence per wave in the levels of the seventh stage that are not eased, so the stage
# between the Catapult's and the Titan's arrival keeps pressing.
EXTRA_SEQUENCE = {42, 43, 46, 47, 48}
# How often a known type is drawn (the Jammer and the Titan stay rare; the Titan comes as the boss).
WEIGHT = {'01': 3, '02': 3, '03': 3, '04': 2, '05': 3, '06': 4.5, '07': 3, '08': 3, '09': 3,
          '10': 0.15, '11': 3, '12': 3, '13': 2.4, '14': 0.08}
# The Catapult bites through its own stage and thins out once the Titan walks in: type -> (level,
# weight from that level on).
THIN = {'13': (42, 1.6)}
# Every enemy grows 10.5 percent a level from level 1, while the player's strength levels off
# once its upgrades run dear: a type that stayed in the mix for good would be trifling when it
# walks in and a wall twenty levels later. So the types of the middle stages are heavy for their
# level (EnemyData.xml) and leave the mix again: type -> (levels after its introduction at full
# weight, levels over which its weight then falls to 0). The first three types and the last ones
# stay; the light first types carry the late levels and keep hard mode's first levels winnable.
FADE = {'04': (6, 10), '05': (5, 10), '06': (5, 10), '07': (5, 10), '08': (6, 12), '09': (6, 12),
        '11': (7, 12), '12': (8, 14)}
INTRO_LEVEL = {e: lv for lv, e in INTRO.items()}
# The lanes where a scientist stands, by level (as placed in resources/Prefabs/Master.xml). An
# enemy that attacks from afar (the throwers and spitters, Range 80 and up) stops at a scientist's
# reach and may stand there for good when nothing in the lane shoots back, so those walk the
# nearest other lane instead.
SCIENTIST_LANES = {6: {2}, 8: {4}, 15: {3}, 27: {2}, 38: {4}, 50: {1, 5}}
RANGED = {'08', '09', '11', '12', '13', '14'}

def lane_for(e, lane, L, nl):
    blocked = SCIENTIST_LANES.get(L, set())
    if e not in RANGED or lane not in blocked:
        return lane
    free = [k for k in range(1, nl + 1) if k not in blocked]
    return min(free, key=lambda k: (abs(k - lane), k)) if free else lane

def weight(e, L):
    w = THIN[e][1] if e in THIN and L >= THIN[e][0] else WEIGHT[e]
    age = L - INTRO_LEVEL[e]
    if e in FADE and age > FADE[e][0]:
        w *= max(0.0, 1 - (age - FADE[e][0]) / FADE[e][1])
    return w

def lanes(L):
    return 1 if L == 1 else 2 if L <= 3 else 3 if L <= 6 else 4 if L <= 10 else 5

def positions(L):
    return 3 if L == 1 else 4 if L == 2 else 5 if L <= 4 else 6 if L <= 7 else 7

def allowed_dead(L):
    return 1 if L <= 2 else 2 if L <= 6 else 3 if L <= 13 else 4 if L <= 28 else 5

def pressure(L):
    return max(0.0, (L - PRESSURE_FROM) / (LEVELS - PRESSURE_FROM)) ** PRESSURE_SHAPE

def gold(L):
    return min(150 + GOLD_STEP * (L - 1), GOLD_CAP)

def waves(L):
    return 3 + (L - 1) // WAVES_EVERY

def known(L):
    return [e for lv, e in sorted(INTRO.items()) if lv < L]

def level(L, stream):
    nl = lanes(L)
    new = INTRO.get(L)
    pool = known(L)
    def draw(w):
        if new and (rng.random() < (INTRO_FIRST if w == 0 else INTRO_LATER) or not pool):
            return new
        weights = [weight(e, L) * (1.5 if e == pool[-1] else 1) for e in pool]
        return rng.choices(pool, weights)[0]
    nw = waves(L)
    p = pressure(L)
    out = []
    for w in range(nw):
        final = w == nw - 1
        nseq = 2 + nl + w // 2 + round(PRESSURE_SEQ * p * nl)
        nseq += L in EXTRA_SEQUENCE
        if final:
            nseq = nseq * 2
        nseq = max(1, round(nseq * LEVEL_EASE.get(L, 1)))
        seqs = []
        for s in range(nseq):
            rng = stream if L < OWN_STREAMS_FROM else random.Random(f'{SEED}-{L}-{w}-{s}')
            if s == 0:
                t = 3.0
            elif final:
                t = round(rng.uniform(2.0, 3.0), 1)
            else:
                t = round(rng.uniform(max(2.5, 4.0 - L * 0.02), max(3.5, 6.0 - L * 0.03)) * (1 - PRESSURE_GAP * p), 1)
            pair = PAIR + PRESSURE_PAIR * p + (0.35 if final else 0)
            n = 1 + (rng.random() < pair) + (final and rng.random() < 0.004 * L)
            drawn = [(draw(w), rng.randint(1, nl)) for _ in range(n)]
            seqs.append((t, [(e, lane_for(e, lane, L, nl)) for e, lane in drawn]))
        out.append(seqs)
    # The introduction: the new type opens the level on its own.
    if new:
        lane = (stream if L < OWN_STREAMS_FROM else random.Random(f'{SEED}-{L}-intro')).randint(1, nl)
        out[0][0] = (3.0, [(new, lane_for(new, lane, L, nl))])
    # A stage ends on its boss once the Titan is known.
    if L in STAGE_ENDS and L > 41:
        t, es = out[-1][-1]
        out[-1][-1] = (t, es + [('14', (nl + 1) // 2)])
    return out

def xml(stream):
    o = ['<?xml version="1.0" encoding="utf-8"?>',
         '<!-- The level catalogue, in level order: 56 levels in the eight stages of the backgrounds',
         '     (levels 1-7, 8-13, 14-20, 21-28, 29-34, 35-41, 42-48, 49-56). Each enemy type walks in',
         '     first in a level of its own, then joins the mix; lanes and build positions grow from a',
         '     one-lane first level; every level ends with its biggest wave. Time: seconds to wait after',
         '     the previous sequence of the wave (after the start of the wave for the first sequence).',
         '     Hard mode is derived from these records. Written by tools/balanceplot/levelgen.py. -->',
         '<LevelDataCollection>', '  <Levels>']
    for L in range(1, LEVELS + 1):
        o += ['    <Level>', f'      <LevelIndex>{L}</LevelIndex>',
              f'      <NumberOfLanes>{lanes(L)}</NumberOfLanes>',
              f'      <NumberOfPositionsCanBuildUnitInLane>{positions(L)}</NumberOfPositionsCanBuildUnitInLane>',
              f'      <NumberOfUnitsAllowedDead>{allowed_dead(L)}</NumberOfUnitsAllowedDead>',
              f'      <InitialGold>{gold(L)}</InitialGold>', '      <Waves>']
        for seqs in level(L, stream):
            o += ['        <Wave>', '          <Sequences>']
            for t, es in seqs:
                o += ['            <Sequence>', f'              <Time>{t:.1f}</Time>', '              <Enemies>']
                for e, lane in es:
                    o += [f'                <Enemy><EnemyID>{e}</EnemyID><Lane>{lane}</Lane></Enemy>']
                o += ['              </Enemies>', '            </Sequence>']
            o += ['          </Sequences>', '        </Wave>']
        o += ['      </Waves>', '    </Level>']
    o += ['  </Levels>', '</LevelDataCollection>', '']
    return '\n'.join(o)

if __name__ == '__main__':
    open(sys.argv[1], 'w').write(xml(random.Random(SEED)))
