#!/usr/bin/env python3
"""Tests of .ci/check_campaign_report.py, the check of a soak's campaign report: it passes a
campaign that goes through the levels as a player does and fails, naming the attempt, on each way
the progression can go wrong."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', '.ci', 'check_campaign_report.py')


def report(*attempts, result='won', total=None):
    """A report with the given (level, result) attempts."""
    listed = [{'level': level, 'result': outcome, 'score': 100} for level, outcome in attempts]
    return {'result': result, 'attempts': listed,
            'totals': {'attempts': len(listed) if total is None else total, 'seconds': 120.0}}


def run_checker(data, last_level):
    with tempfile.TemporaryDirectory() as root:
        path = os.path.join(root, 'report.json')
        with open(path, 'w') as f:
            f.write(data if isinstance(data, str) else json.dumps(data))
        done = subprocess.run([sys.executable, CHECKER, path, str(last_level)], capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


class CheckCampaignReport(unittest.TestCase):
    def test_a_campaign_in_order_passes_with_its_summary(self):
        code, out = run_checker(report((0, 'won'), (1, 'lost'), (1, 'won'), (2, 'won')), 2)
        self.assertEqual(code, 0, out)
        self.assertIn('levels 0-2 won in order, 4 attempts (1 lost), 2.0 minutes of game time', out)

    def test_each_fault_of_the_progression_fails_naming_it(self):
        cases = [
            ('a level skipped after a win', report((0, 'won'), (1, 'won'), (3, 'won')), 3,
             'attempts[2] plays level 3, expected level 2 (the previous attempt was won)'),
            ('a won level played again', report((0, 'won'), (0, 'won'), (1, 'won')), 1,
             'attempts[1] plays level 0, expected level 1'),
            ('a lost level not tried again', report((0, 'lost'), (1, 'won')), 1,
             'attempts[1] plays level 1, expected level 0 (the previous attempt was lost)'),
            ('a start past level 0', report((1, 'won')), 1, 'attempts[0] plays level 1, expected level 0'),
            ('a stuck campaign', report((0, 'lost'), (0, 'lost'), result='stuck'), 0, '"result" is "stuck"'),
            ('an end short of the last level', report((0, 'won'), (1, 'won')), 2,
             'the last attempt is level 1 won, expected level 2 won'),
            ('totals that disagree with the list', report((0, 'won'), total=2), 0,
             '"totals"."attempts" is 2, but 1 attempts are listed'),
            ('an unknown result', report((0, 'draw')), 0, 'attempts[0]: "result" is "draw"'),
            ('no attempts', report(), 0, '"attempts" is missing or empty'),
            ('a file that is no JSON', '{"result": "won", "attempts": [', 0, 'cannot read the report'),
        ]
        for name, data, last_level, message in cases:
            with self.subTest(name):
                code, out = run_checker(data, last_level)
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)


if __name__ == '__main__':
    unittest.main()
