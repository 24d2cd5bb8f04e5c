#!/usr/bin/env python3
"""Sums up the test results of a CI run and names every test that skipped.

Reads ctest's JUnit files (ctest --output-junit) and GoogleTest's XML files (--gtest_output=xml),
plus results given on the command line for checks that are not ctest tests (the browser test).
Prints one line of counts ("N passed, N failed, N skipped") and, as the very last line, every
skipped test by name ("skipped: none" when none did).

With --ci, a test that CI promises to run must not skip: the .NET save-file interoperability
tests, the stored replays and the browser test. One that did fails the run (exit 1), and so does a
file that is missing or holds no test at all (a stage that ran nothing).

Usage: test_summary.py [--ci] [--result NAME=passed|failed|skipped]... FILE...
"""
import argparse
import re
import sys
import xml.etree.ElementTree as ET

# Tests CI promises to run: they skip only where a tool is missing, and CI installs every tool.
PROMISED = [
    (re.compile(r'^DotNetInterop\.'), 'the .NET save-file interoperability tests (mono, mcs)'),
    (re.compile(r'^stored_replay_'), 'the stored replays'),
    (re.compile(r'^browser test$'), 'the browser test (emscripten, Chromium)'),
]


def case_name(case):
    """ctest names its cases by the test's own name; GoogleTest by suite (classname) and test."""
    name = case.get('name', '')
    suite = case.get('classname', '')
    if case.get('status') in ('run', 'notrun') and suite and '.' not in name and suite != name:
        # GoogleTest's XML: classname is the suite, name the test.
        return f'{suite}.{name}'
    return name


def outcome(case):
    if case.find('failure') is not None or case.find('error') is not None:
        return 'failed'
    if case.find('skipped') is not None or case.get('result') == 'skipped':
        return 'skipped'
    status = case.get('status', 'run')
    if status in ('fail', 'failed'):
        return 'failed'
    if status in ('disabled', 'notrun', 'skipped'):
        return 'skipped'
    return 'passed'


def read_results(path):
    """[(name, outcome)] of one file; raises SystemExit with a clear line when it cannot be read."""
    try:
        root = ET.parse(path).getroot()
    except FileNotFoundError:
        raise SystemExit(f'test_summary: {path} is missing: the stage that writes it did not run its tests')
    except ET.ParseError as e:
        raise SystemExit(f'test_summary: {path} is not a JUnit or GoogleTest XML file: {e}')
    return [(case_name(c), outcome(c)) for c in root.iter('testcase')]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split('\n\n')[0])
    parser.add_argument('--ci', action='store_true', help='fail when a promised test skipped')
    parser.add_argument('--result', action='append', default=[], metavar='NAME=OUTCOME',
                        help='a check outside these files and how it ended (passed, failed or skipped)')
    parser.add_argument('files', nargs='*')
    args = parser.parse_args(argv)

    results = []
    problems = []
    for path in args.files:
        found = read_results(path)
        if not found:
            problems.append(f'{path} holds no test: that stage ran nothing')
        results += found
    for item in args.result:
        name, _, how = item.rpartition('=')
        if not name or how not in ('passed', 'failed', 'skipped'):
            raise SystemExit(f'test_summary: --result {item!r}: expected NAME=passed, NAME=failed or NAME=skipped')
        results.append((name, how))

    counts = {k: sum(1 for _, o in results if o == k) for k in ('passed', 'failed', 'skipped')}
    skipped = sorted({name for name, o in results if o == 'skipped'})
    failed = sorted({name for name, o in results if o == 'failed'})
    if failed:
        problems.append('failed: ' + ', '.join(failed))
    if args.ci:
        for pattern, what in PROMISED:
            missed = [n for n in skipped if pattern.search(n)]
            if missed:
                problems.append(f'{what} must run in CI but skipped: {", ".join(missed)}')
    for p in problems:
        print(f'test_summary: FAILED: {p}')
    print(f'tests: {counts["passed"]} passed, {counts["failed"]} failed, {counts["skipped"]} skipped')
    print('skipped: ' + (', '.join(skipped) if skipped else 'none'))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
