#!/usr/bin/env python3
"""Writes docs/balance.md and the curve data from a normal and a hard campaign run.
Usage: report.py WORK_DIR LEVELDATA.xml OUT.md CURVE.tsv PLOT_NAME
WORK_DIR holds normal.out/.err, hard.out/.err (the campaign's stdout and stderr) and
prefs-normal.txt, prefs-hard.txt (the store after each run)."""
import collections, os, re, sys
import xml.etree.ElementTree as ET

work, leveldata, out_md, out_tsv, plot_name = sys.argv[1:6]
HEALTH_GROWTH = 1.105  # the enemy catalogue's 10.5 percent per growth step

def read(name):
    p = os.path.join(work, name)
    return open(p).read() if os.path.exists(p) else ''

levels = []
for L in ET.parse(leveldata).getroot().iter('Level'):
    levels.append({
        'lanes': int(L.findtext('NumberOfLanes')), 'pos': int(L.findtext('NumberOfPositionsCanBuildUnitInLane')),
        'dead': int(L.findtext('NumberOfUnitsAllowedDead')), 'gold': int(L.findtext('InitialGold')),
        'waves': len(list(L.iter('Wave'))), 'enemies': len(list(L.iter('Enemy'))),
        'new': None})
seen = set()
for i, L in enumerate(ET.parse(leveldata).getroot().iter('Level')):
    for e in L.iter('Enemy'):
        eid = e.findtext('EnemyID')
        if eid not in seen:
            seen.add(eid)
            levels[i]['new'] = eid
total = len(levels)

def stage(n):
    for s, last in enumerate([7, 13, 20, 28, 34, 41, 48], start=1):
        if n <= last:
            return s
    return 8

BATTLE = re.compile(r'level (\d+) (normal|hard): (victory|defeat) stars=(\d) units_lost=(\d+) enemies_killed=(\d+) game_time=([\d.]+)')
MEASURE = re.compile(r'level (\d+) (normal|hard): deepest=([\d.]+) wear=([\d.]+)')
SUMMARY = re.compile(r'campaign (normal|hard): won=(\d+)/(\d+) stars=(\d+)/(\d+) replays=(\d+) game_time=([\d.]+)')
SPENT = re.compile(r'campaign (normal|hard): before level (\d+): spent stars=(\d+) of (\d+) gems=(\d+) of (\d+) on (.*)')
WAITED = re.compile(r'campaign (normal|hard): waited for energy (\d+) times, (\d+) min in all')
NOT_WON = re.compile(r'campaign (normal|hard): level (\d+) was not won in (\d+) tries')

def prefs_int(text, key):
    m = re.search(r'^i ' + key + r' (-?\d+)$', text, re.M)
    return int(m.group(1)) if m else 0

runs = {}
for mode in ('normal', 'hard'):
    o, e = read(mode + '.out'), read(mode + '.err')
    battles = collections.defaultdict(list)
    for m in BATTLE.finditer(o):
        battles[int(m.group(1))].append({'won': m.group(3) == 'victory', 'stars': int(m.group(4)),
                                         'lost': int(m.group(5)), 'killed': int(m.group(6)), 'time': float(m.group(7)),
                                         'deepest': None, 'wear': None})
    # Each battle's measure line follows its result line.
    tries = collections.Counter()
    for m in MEASURE.finditer(o):
        n = int(m.group(1))
        if tries[n] < len(battles[n]):
            battles[n][tries[n]]['deepest'] = float(m.group(3))
            battles[n][tries[n]]['wear'] = float(m.group(4))
        tries[n] += 1
    s = SUMMARY.search(o)
    spent_stars = spent_gems = 0
    bought = collections.Counter()
    for m in SPENT.finditer(e):
        if m.group(1) != mode:
            continue
        spent_stars += int(m.group(3))
        spent_gems += int(m.group(5))
        for item in m.group(7).split(', '):
            what, _, times = item.partition(' x')
            bought[what] += int(times) if times else 1
    w = WAITED.search(e)
    nw = NOT_WON.search(e)
    runs[mode] = {'battles': battles, 'summary': s.group(0) if s else None, 'spent_stars': spent_stars,
                  'spent_gems': spent_gems, 'bought': bought,
                  'waits': (int(w.group(2)), int(w.group(3))) if w else (0, 0),
                  'not_won': int(nw.group(2)) if nw else 0,
                  'error': '' if s else (e.strip().splitlines() or ['(no output)'])[-1]}

before_hard, after_hard = read('prefs-normal.txt'), read('prefs-hard.txt')
def earned(mode):
    end = before_hard if mode == 'normal' else after_hard
    start = '' if mode == 'normal' else before_hard
    r = runs[mode]
    return (prefs_int(end, 'Star') - prefs_int(start, 'Star') + r['spent_stars'],
            prefs_int(end, 'Gem') - prefs_int(start, 'Gem') + r['spent_gems'])

def score(entries, allowed):
    if not entries:
        return None
    defeats = sum(1 for b in entries if not b['won'])
    won = [b for b in entries if b['won']]
    return defeats + (min(won[-1]['lost'] / allowed, 1.0) if won else 0.0)

def measure(entries, what):
    if not entries:
        return None
    won = [b for b in entries if b['won']]
    return (won[-1] if won else entries[-1])[what]

with open(out_tsv, 'w') as f:
    f.write('# level\tnormal\thard\tnormal_growth\thard_growth\tnormal_deepest\thard_deepest\tnormal_wear\thard_wear\n')
    for n in range(1, total + 1):
        cells = [str(n)]
        for mode in ('normal', 'hard'):
            sc = score(runs[mode]['battles'].get(n), levels[n - 1]['dead'])
            cells.append('' if sc is None else f'{sc:.3f}')
        cells.append(f'{HEALTH_GROWTH ** (n - 1):.3f}')
        cells.append(f'{HEALTH_GROWTH ** (total + n + 2):.3f}')
        for what in ('deepest', 'wear'):
            for mode in ('normal', 'hard'):
                d = measure(runs[mode]['battles'].get(n), what)
                cells.append('' if d is None else f'{d:.3f}')
        f.write('\t'.join(cells) + '\n')

def cell(entries):
    if not entries:
        return '–', '', '', '', '', ''
    won = [b for b in entries if b['won']]
    tries = len(entries)
    result = ('won' if won else 'lost') + (f' ({tries} tries)' if tries > 1 else '')
    last = won[-1] if won else entries[-1]
    reach = '' if last['deepest'] is None else f"{last['deepest']:.2f}"
    wear = '' if last['wear'] is None else f"{last['wear']:.2f}"
    return (result, '★' * last['stars'] if won else '0', str(last['lost']), reach, wear,
            f"{sum(b['time'] for b in entries):.0f}")

normal, hard = runs['normal'], runs['hard']
nstars = sum(b[-1]['stars'] for b in normal['battles'].values() if b and b[-1]['won'])
every_won = all(any(b['won'] for b in normal['battles'].get(n, [])) for n in range(1, total + 1))
hard_first5 = all(any(b['won'] for b in hard['battles'].get(n, [])) for n in range(1, 6))
L = []
L.append('# Balance report')
L.append('')
L.append('The built-in player (`battle/auto_player.hpp`) plays the whole campaign on a fresh data folder:')
L.append('`korvane --headless --autoplay --campaign`, then `--hard` on the same folder. Between battles it')
L.append('spends by the policy of `app/campaign_upgrade_policy.hpp`; without energy it leaves the game and')
L.append('comes back one refill period (10 minutes of wall clock) later. A lost level is replayed up to two')
L.append('times; a level lost three times ends that mode\'s run, since the next level stays locked.')
L.append('It opens the title screen and the menu first and plays the lessons a new player meets (the first')
L.append('battle waits for a unit, level 2 for a skill).')
L.append('')
L.append('Regenerate this page and its curve with `scripts/balance-report` (it builds the release game if')
L.append('needed). The levels come from `tools/balanceplot/levelgen.py`.')
L.append('')
L.append('## Summary')
L.append('')
for mode in ('normal', 'hard'):
    r = runs[mode]
    L.append(f"- `{r['summary']}`" if r['summary'] else f"- {mode}: not played ({r['error']})")
walls = [read(m + '.wall').strip() for m in ('normal', 'hard')]
if all(walls):
    L.append('')
    L.append(f'Wall time on one core, release build: normal campaign {walls[0]} s, hard {walls[1]} s.')
L.append('')
L.append('| target | result |')
L.append('|---|---|')
L.append(f"| every normal level won within its two replays | {'met' if every_won else 'not met'} |")
L.append(f"| at least two thirds of the normal stars ({2 * 3 * total // 3} of {3 * total}) | {'met' if nstars * 3 >= 2 * 3 * total else 'not met'}: {nstars} |")
L.append(f"| hard levels 1 to 5 won | {'met' if hard_first5 else 'not met'} |")
L.append(f"| first hard level not won in three tries | {hard['not_won'] if hard['not_won'] else 'none: every hard level was won'} |")
L.append('')
L.append('## Stars, gems and energy')
L.append('')
L.append('| mode | stars earned | stars spent | gems earned | gems spent | waits for energy | wall clock waited |')
L.append('|---|---|---|---|---|---|---|')
for mode in ('normal', 'hard'):
    r = runs[mode]
    es, eg = earned(mode)
    L.append(f"| {mode} | {es} | {r['spent_stars']} | {eg} | {r['spent_gems']} | {r['waits'][0]} | {r['waits'][1] // 60} h {r['waits'][1] % 60:02d} min |")
L.append('')
for mode in ('normal', 'hard'):
    b = runs[mode]['bought']
    if not b:
        continue
    units = collections.defaultdict(list)
    skills = []
    for what, n in sorted(b.items()):
        if what.startswith('skill '):
            skills.append(f'{what} ×{n}')
        else:
            uid, _, typ = what.partition(' ')
            units[uid].append(f'{typ} ×{n}')
    L.append(f'What the policy bought in {mode} mode:')
    L.append('')
    for uid in sorted(units):
        L.append(f"- unit {uid}: {', '.join(units[uid])}")
    if skills:
        L.append(f"- skills: {', '.join(skills)}")
    L.append('')
L.append('## Difficulty curve')
L.append('')
L.append(f'![difficulty curve]({plot_name})')
L.append('')
L.append('Solid: what each level cost the player (lost battles, plus the share of the allowed unit losses')
L.append('used in the battle it won). Thin: how far the closest enemy came in the battle that decided the')
L.append('level, from where enemies enter (0) to the line where one escapes (1). Dotted: the share of the')
L.append('fielded units\' health lost in that battle. Both move while no unit is lost yet, where the cost')
L.append('stays at 0. Dashed: the enemies\' health growth at the first wave (log scale), 10.5 percent per')
L.append('level; hard level n starts 59 steps above normal level n.')
L.append('')
L.append('Per stage, normal mode: units lost in the battles that decided its levels, replays, stars, and the')
L.append('mean wear of those battles.')
L.append('')
L.append('| stage | levels | units lost | replays | stars | mean wear |')
L.append('|---|---|---|---|---|---|')
for st in range(1, 9):
    ns = [n for n in range(1, total + 1) if stage(n) == st]
    if not ns:
        continue
    played = [normal['battles'][n] for n in ns if normal['battles'].get(n)]
    lost = sum((([b for b in e if b['won']] or e)[-1])['lost'] for e in played)
    replays = sum(len(e) - 1 for e in played)
    stars = sum(e[-1]['stars'] for e in played if e[-1]['won'])
    wears = [w for w in (measure(e, 'wear') for e in played) if w is not None]
    mean = f'{sum(wears) / len(wears):.2f}' if wears else ''
    L.append(f'| {st} | {ns[0]}-{ns[-1]} | {lost} | {replays} | {stars}/{3 * len(ns)} | {mean} |')
L.append('')
L.append('Why it has this shape: every enemy grows 10.5 percent a level, while the player\'s strength levels')
L.append('off once its upgrades run dear (each costs twice the one before). The types of the middle stages')
L.append('are heavy for the levels where they walk in and leave the mix some levels later, so each stage')
L.append('has its own threat instead of the old types compounding into a wall; the first three types stay')
L.append('light and carry the late levels with the last types and the Titan, which also keeps hard mode\'s')
L.append('first levels winnable. The Catapult walks in strong for the sixth stage and thins out once the')
L.append('Titan has come; the levels where the wave rule overshoots (the first with six and seven waves,')
L.append('level 50 with its two scientists, level 55) carry fewer sequences and the other levels of the')
L.append('seventh stage one more a wave, so units are lost in every stage from the second on and the last')
L.append('stage costs the most. Hard level n is 59 growth steps above normal level n, so the player meets')
L.append('its wall within the first hard stage.')
L.append('')
L.append('## Per level')
L.append('')
L.append('Result, stars of the battle that decided it, units lost in it, how far the closest enemy came in it')
L.append('(deepest: the share of the way from where enemies enter to the line where one escapes), the share')
L.append('of the fielded units\' health lost in it (wear; a lost unit counts whole), game time in seconds over')
L.append('all tries.')
L.append('')
L.append('| level | stage | lanes × positions | waves | enemies | new enemy | gold | allowed lost | normal | ★ | lost | deepest | wear | time | hard | ★ | lost | deepest | wear | time |')
L.append('|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|')
for n in range(1, total + 1):
    lv = levels[n - 1]
    a = cell(normal['battles'].get(n))
    h = cell(hard['battles'].get(n))
    L.append(f"| {n} | {stage(n)} | {lv['lanes']} × {lv['pos']} | {lv['waves']} | {lv['enemies']} | {lv['new'] or ''} | {lv['gold']} | {lv['dead']} | " + ' | '.join(a) + ' | ' + ' | '.join(h) + ' |')
L.append('')
open(out_md, 'w').write('\n'.join(L))
