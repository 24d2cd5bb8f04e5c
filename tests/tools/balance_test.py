#!/usr/bin/env python3
"""Tests of scripts/balance's table (attempts a level needed, entry state, the curve's checks) on
small made-up campaign reports, and of build/balance_plot on a small table.
Usage: balance_test.py [PATH_OF_BALANCE_PLOT]"""
import os
import struct
import subprocess
import sys
import tempfile
import types
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, '..', '..', 'scripts', 'balance')
# scripts/balance has no .py suffix, so it is read and run as a module of its own.
balance = types.ModuleType('balance')
balance.__file__ = SCRIPT
with open(SCRIPT, encoding='utf-8') as source:
    exec(compile(source.read(), SCRIPT, 'exec'), balance.__dict__)
PLOT = None


def attempt(level, result, coins=0, tank=0, upgrade=0, seconds=80, deaths=None):
    return {'level': level, 'result': result, 'coinsBefore': coins, 'tank': tank, 'upgradeLevel': upgrade,
            'seconds': seconds, 'deaths': deaths if deaths is not None else ([seconds - 5] if result == 'lost' else [])}


def report(attempts, result='won'):
    won = [a['level'] for a in attempts if a['result'] == 'won']
    return {'result': result, 'highestWon': max(won) if won else None, 'attempts': attempts}


def finished(levels=balance.LEVELS, extra=None):
    """A campaign that wins every level at once, with `extra` attempts {level: lost before the win}."""
    out = []
    for level in range(levels):
        out += [attempt(level, 'lost')] * (extra or {}).get(level, 0)
        out.append(attempt(level, 'won'))
    return report(out)


class LevelRows(unittest.TestCase):
    def test_a_stuck_seed_counts_as_one_attempt_more_than_the_limit(self):
        a = report([attempt(0, 'won', 0), attempt(1, 'lost', 50, 1, 2), attempt(1, 'won', 70, 1, 3)])
        b = report([attempt(0, 'won', 0), attempt(1, 'lost', 90, 2, 0)] + [attempt(1, 'lost', 95)] * 2, 'stuck')
        rows = balance.level_rows([a, b], max_attempts=3)
        self.assertEqual(len(rows), 2)
        self.assertEqual((rows[0]['median'], rows[0]['max'], rows[0]['winRate']), (1, 1, 1.0))
        row = rows[1]
        self.assertEqual((row['seeds'], row['median'], row['max'], row['stuck']), (2, 3, 4, 1))  # needed 2 and 3 + 1
        self.assertAlmostEqual(row['winRate'], 1 / 5)
        # The entry state is the first attempt's.
        self.assertEqual((row['coins'], row['coinsMin'], row['coinsMax']), (70, 50, 90))
        self.assertEqual((row['tankMin'], row['tankMax'], row['upgrade']), (1, 2, 1))

    def test_the_table_ends_at_the_last_level_any_seed_reached(self):
        rows = balance.level_rows([finished(levels=5), finished(levels=3)], max_attempts=10)
        self.assertEqual([r['seeds'] for r in rows], [2, 2, 2, 1, 1])


class CurveChecks(unittest.TestCase):
    def checks(self, reports, skill='expert', no_repairs=False):
        rows = balance.level_rows(reports, max_attempts=10)
        return balance.curve_checks(skill, no_repairs, rows, reports, list(range(len(reports))))

    def verdicts(self, reports):
        # The expert's first four: the curve the game was first tuned to.
        return [ok for _, ok in self.checks(reports)[:4]]

    def verdict(self, reports, skill, starts, no_repairs=False):
        found = [ok for text, ok in self.checks(reports, skill, no_repairs) if text.startswith(starts)]
        self.assertEqual(len(found), 1, starts)
        return found[0]

    def test_the_casual_curve(self):
        self.assertTrue(self.verdict([finished(extra={5: 2})] * 3, 'casual', 'no level needs a median of more than 3'))
        self.assertFalse(self.verdict([finished(extra={5: 3})] * 3, 'casual', 'no level needs a median of more than 3'))
        # From 1 to 4 attempts between two levels: a wall.
        self.assertFalse(self.verdict([finished(extra={6: 3})] * 3, 'casual', 'from one level to the next'))
        self.assertTrue(self.verdict([finished(extra={6: 1, 7: 3})] * 3, 'casual', 'from one level to the next'))

    def test_the_quick_curve(self):
        self.assertTrue(self.verdict([finished(extra={5: 20})] * 3, 'quick', 'the median campaign needs at most 60'))
        self.assertFalse(self.verdict([finished(extra={5: 21})] * 3, 'quick', 'the median campaign needs at most 60'))
        self.assertFalse(self.verdict([finished(extra={4: 1})] + [finished()] * 2, 'quick', 'every seed wins levels 1 to 5'))
        stuck_at = lambda n: report([attempt(l, 'won') for l in range(n)] + [attempt(n, 'lost')] * 10, 'stuck')
        self.assertTrue(self.verdict([stuck_at(14)] * 3, 'quick', 'without repairs', no_repairs=True))
        self.assertFalse(self.verdict([stuck_at(13)] * 3, 'quick', 'without repairs', no_repairs=True))

    def test_the_passive_player_never_wins_after_the_third_level(self):
        three = report([attempt(l, 'won') for l in range(3)] + [attempt(3, 'lost')] * 10, 'stuck')
        four = report([attempt(l, 'won') for l in range(4)] + [attempt(4, 'lost')] * 10, 'stuck')
        self.assertTrue(self.verdict([three] * 3, 'passive', 'it never wins'))
        self.assertFalse(self.verdict([three, three, four], 'passive', 'it never wins'))

    def test_a_loss_must_come_sooner_than_a_win(self):
        early = report([attempt(0, 'lost', seconds=50, deaths=[20, 30, 40]), attempt(0, 'won', seconds=85)])
        late = report([attempt(0, 'lost', seconds=95, deaths=[60, 88]), attempt(0, 'won', seconds=85)])
        self.assertTrue(self.verdict([early], 'casual', 'a lost attempt ends sooner'))
        self.assertFalse(self.verdict([late], 'casual', 'a lost attempt ends sooner'))
        rows = balance.level_rows([early, late], max_attempts=10)
        self.assertEqual((rows[0]['lostAt'], rows[0]['wonIn']), (64, 85))  # the last deaths 40 and 88


    def test_each_limit_of_the_curve(self):
        stuck_at_20 = report([attempt(l, 'won') for l in range(20)] + [attempt(20, 'lost')] * 10, 'stuck')
        cases = [
            ('every seed at once', [finished()] * 4, [True, True, True, True]),
            ('later levels take a few attempts', [finished(extra={30: 2})] * 2 + [finished(extra={39: 3})] * 2,
             [True, True, True, True]),
            # Level 21 needed 1, 1, 11 and 11 attempts: a median of 6.
            ('half the seeds stuck: the median campaign does not finish', [finished()] * 2 + [stuck_at_20] * 2,
             [False, False, True, True]),
            ('one stuck seed of three: the median finishes', [finished()] * 2 + [stuck_at_20], [True, True, True, True]),
            ('a level with a median of 5', [finished(extra={12: 4})] * 3, [True, False, True, True]),
            ('a level no seed wins', [stuck_at_20] * 3, [False, False, False, True]),
            ('a seed needs two attempts at level 3', [finished()] * 3 + [finished(extra={2: 1})],
             [True, True, True, False]),
        ]
        for name, reports, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.verdicts(reports), expected)


class Economy(unittest.TestCase):
    def test_coins_at_each_groups_unlock_against_its_prices(self):
        shop = {'tankPrices': [0, 10, 20, 30], 'tankGroups': [0, 0, 1, 1], 'groupUnlockLevels': [0, 2]}
        a = report([attempt(0, 'won', 0), attempt(1, 'won', 5), attempt(2, 'lost', 15, tank=1), attempt(2, 'won', 16, tank=1)])
        b = report([attempt(0, 'won', 0), attempt(1, 'won', 7), attempt(2, 'won', 25)])
        a['shop'] = b['shop'] = shop
        rows = balance.economy_rows([a, b])
        self.assertEqual([(r['group'], r['level'], r['prices'], r['seeds']) for r in rows], [(0, 0, [0, 10], 2), (1, 2, [20, 30], 2)])
        self.assertEqual((rows[1]['coins'], rows[1]['coinsMin'], rows[1]['coinsMax'], rows[1]['tank']), (20, 15, 25, 0.5))
        self.assertEqual(balance.economy_rows([report([])]), [])


@unittest.skipUnless(len(sys.argv) > 1, 'no balance_plot given')
class Plot(unittest.TestCase):
    def run_plot(self, csv_text, *extra):
        with tempfile.TemporaryDirectory() as d:
            csv, png = os.path.join(d, 'curve.csv'), os.path.join(d, 'curve.png')
            with open(csv, 'w') as f:
                f.write(csv_text)
            p = subprocess.run([PLOT, csv, png, 'test', '10', *extra], capture_output=True, text=True)
            data = open(png, 'rb').read() if os.path.exists(png) else b''
            return p, data, csv

    def test_a_table_becomes_a_png(self):
        rows = ''.join(f'{l},{int(l in balance.BOSS_LEVELS)},{1 + l % 3},{2 + l % 4},0.8,{l * 40},{l * 10},{l * 90}\n'
                       for l in range(balance.LEVELS))
        p, data, _ = self.run_plot('level,boss,attempts_median,attempts_max,win_rate,coins_median,coins_min,coins_max\n' + rows)
        self.assertEqual(p.returncode, 0, p.stderr)
        self.assertEqual(data[:8], b'\x89PNG\r\n\x1a\n')
        self.assertEqual(struct.unpack('>II', data[16:24]), (1400, 920))

    def test_the_dashed_limit_is_the_profiles_own_and_absent_without_one(self):
        rows = ''.join(f'{l},0,1,1,1.0,0,0,0\n' for l in range(balance.LEVELS))
        table = 'level,boss,attempts_median,attempts_max,win_rate,coins_median,coins_min,coins_max\n' + rows
        pictures = {limit: self.run_plot(table, limit)[1] for limit in ('0', '3', '4')}
        self.assertEqual(len(set(pictures.values())), 3, 'a line at 3, one at 4, and none')

    def test_a_bad_line_is_named(self):
        p, data, csv = self.run_plot('header\n0,0,1,1,1,0,0,0\n1,0,one,1,1,0,0,0\n')
        self.assertEqual(p.returncode, 1)
        self.assertIn(f'{csv}:3: expected a number, not "one"', p.stderr)
        self.assertEqual(data, b'')


if __name__ == '__main__':
    if len(sys.argv) > 1:
        PLOT = sys.argv.pop(1)
    unittest.main()
