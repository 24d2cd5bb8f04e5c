#!/usr/bin/env python3
"""Checks a campaign report (treadfire --campaign --bot --report R) of a soak run.

  .ci/check_campaign_report.py REPORT LAST_LEVEL

The campaign must be won, and its attempts must follow the progression a player sees: it starts
at absolute level 0, a won level is followed by the next one, a lost level by the same one again,
and the last attempt wins LAST_LEVEL. A level that is skipped or played again after a win means the
game's progression went wrong even though the bot reached the end. Prints a one-line summary;
exits 1 with the first problem otherwise.
"""
import json
import sys


def problems(report, last_level):
    if report.get("result") != "won":
        yield f'"result" is {json.dumps(report.get("result"))}, expected "won"'
    attempts = report.get("attempts")
    if not isinstance(attempts, list) or not attempts:
        yield '"attempts" is missing or empty'
        return
    expected = 0
    for i, attempt in enumerate(attempts):
        level, result = attempt.get("level"), attempt.get("result")
        if level != expected:
            yield f"attempts[{i}] plays level {level}, expected level {expected} (the previous attempt " \
                  f"{'was won' if i and attempts[i - 1].get('result') == 'won' else 'was lost' if i else 'is none'})"
            return
        if result == "won":
            expected += 1
        elif result != "lost":
            yield f'attempts[{i}]: "result" is {json.dumps(result)}, expected "won" or "lost"'
            return
    last = attempts[-1]
    if last.get("level") != last_level or last.get("result") != "won":
        yield f"the last attempt is level {last.get('level')} {last.get('result')}, expected level {last_level} won"
    totals = report.get("totals", {})
    if totals.get("attempts") != len(attempts):
        yield f'"totals"."attempts" is {totals.get("attempts")}, but {len(attempts)} attempts are listed'


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: .ci/check_campaign_report.py REPORT LAST_LEVEL")
    path = sys.argv[1]
    try:
        last_level = int(sys.argv[2])
    except ValueError:
        sys.exit(f"check_campaign_report: LAST_LEVEL is {sys.argv[2]!r}, expected a level number (0-39)")
    try:
        with open(path, encoding="utf-8") as f:
            report = json.load(f)
    except (OSError, ValueError) as e:
        sys.exit(f"{path}: cannot read the report: {e}")
    found = list(problems(report, last_level))
    if found:
        for p in found:
            print(f"{path}: {p}", file=sys.stderr)
        sys.exit(1)
    attempts = report["attempts"]
    lost = sum(1 for a in attempts if a.get("result") == "lost")
    seconds = report.get("totals", {}).get("seconds", 0)
    print(f"{path}: levels 0-{last_level} won in order, {len(attempts)} attempts ({lost} lost), "
          f"{seconds / 60:.1f} minutes of game time")


if __name__ == "__main__":
    main()
