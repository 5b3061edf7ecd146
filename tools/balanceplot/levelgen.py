#!/usr/bin/env python3
"""Writes the level catalogue: 56 levels in eight stages. Deterministic (fixed seed); the knobs
at the top are the balance, tuned with scripts/balance-report.
Usage: levelgen.py resources/Data/Levels/LevelData.xml"""
import random, sys

LEVELS = 56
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
# sequences per wave and shorter waits between them, so the last stages press a player who has
# upgraded. Before that the player is far ahead of the enemies' growth and extra enemies only feed
# its experience (shots earn it), so the early and middle levels stay as they are. Stronger
# pressure tips the last levels over: they already sit close to what the player can hold.
PRESSURE_PAIR, PRESSURE_SEQ, PRESSURE_GAP = 0.25, 0.3, 0.15
PRESSURE_SHAPE = 0.5
PRESSURE_FROM = 23
GOLD_STEP, GOLD_CAP = 30, 1200
# How often a known type is drawn (the Jammer and the Titan stay rare).
WEIGHT = {'01': 3, '02': 3, '03': 3, '04': 2, '05': 2, '06': 3, '07': 2, '08': 2, '09': 2,
          '10': 0.15, '11': 2, '12': 2, '13': 1.5, '14': 0.25}

# A type drawn long after its introduction fades from the mix: its weight falls linearly from
# FADE_AFTER levels after its intro, over FADE_OVER levels, down to FADE_FLOOR of its weight.
FADE = set()
FADE_AFTER, FADE_OVER, FADE_FLOOR = 10, 15, 0.1
INTRO_LEVEL = {e: lv for lv, e in INTRO.items()}

def weight(e, L):
    w = WEIGHT[e]
    age = L - INTRO_LEVEL[e]
    if e in FADE and age > FADE_AFTER:
        w *= max(FADE_FLOOR, 1 - (age - FADE_AFTER) / FADE_OVER)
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

def level(L, rng):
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
        if final:
            nseq = nseq * 2
        seqs = []
        for s in range(nseq):
            if s == 0:
                t = 3.0
            elif final:
                t = round(rng.uniform(2.0, 3.0), 1)
            else:
                t = round(rng.uniform(max(2.5, 4.0 - L * 0.02), max(3.5, 6.0 - L * 0.03)) * (1 - PRESSURE_GAP * p), 1)
            pair = PAIR + PRESSURE_PAIR * p + (0.35 if final else 0)
            n = 1 + (rng.random() < pair) + (final and rng.random() < 0.004 * L)
            seqs.append((t, [(draw(w), rng.randint(1, nl)) for _ in range(n)]))
        out.append(seqs)
    # The introduction: the new type opens the level on its own.
    if new:
        out[0][0] = (3.0, [(new, rng.randint(1, nl))])
    # A stage ends on its boss once the Titan is known.
    if L in STAGE_ENDS and L > 41:
        t, es = out[-1][-1]
        out[-1][-1] = (t, es + [('14', (nl + 1) // 2)])
    return out

def xml(rng):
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
        for seqs in level(L, rng):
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
    open(sys.argv[1], 'w').write(xml(random.Random(20261223)))
