#!/usr/bin/env python3
# Plays one tap script of tests/taps/ headless on a fresh data folder and checks how it ends:
#   run_tap.py GAME ASSETS SCRIPT
# Lines of the script that start with "#!" set the run up and say what is expected:
#   #! save KEY VALUE        stored before the run (`treadfire save set`)
#   #! args WORD...          more command-line words (`--level 0`)
#   #! exit N                the exit code expected (default 0: every step passed)
#   #! report PATH VALUE     the run report's value at PATH (keys joined by '/'), as JSON;
#                            VALUE "absent": no such key
# Anything else starting with '#' is a comment, for the game too.
import json, os, shlex, subprocess, sys, tempfile

def main():
    game, assets, script = sys.argv[1:4]
    saves, args, reports, code = [], [], [], 0
    with open(script, encoding='utf-8') as f:
        for n, line in enumerate(f, 1):
            if not line.startswith('#!'):
                continue
            words = shlex.split(line[2:])
            where = f'{script}:{n}'
            if not words:
                sys.exit(f'{where}: expected a set-up word after #! (save, args, exit, report)')
            if words[0] == 'save' and len(words) == 3:
                saves.append(words[1:])
            elif words[0] == 'args':
                args += words[1:]
            elif words[0] == 'exit' and len(words) == 2:
                code = int(words[1])
            elif words[0] == 'report' and len(words) == 3:
                reports.append((words[1], words[2]))
            else:
                sys.exit(f'{where}: expected "save KEY VALUE", "args WORD...", "exit N" or "report PATH VALUE", got "{line.strip()}"')
    with tempfile.TemporaryDirectory() as tmp:
        data, report = os.path.join(tmp, 'data'), os.path.join(tmp, 'report.json')
        for key, value in saves:
            set_run = subprocess.run([game, 'save', 'set', key, value, '--data-dir', data], capture_output=True, text=True)
            if set_run.returncode != 0:
                sys.exit(f'save set {key} {value} failed: {set_run.stderr}')
        run = subprocess.run([game, '--headless', '--data-dir', data, '--assets', assets, '--script', script,
                              '--report', report] + args, capture_output=True, text=True)
        said = '\n'.join(l for l in run.stderr.splitlines() if not l.startswith('[info]'))
        failures = []
        if run.returncode != code:
            failures.append(f'expected exit {code}, got {run.returncode}')
        if reports:
            with open(report, encoding='utf-8') as f:
                r = json.load(f)
            for path, expected in reports:
                node = r
                for key in path.split('/'):
                    node = node.get(key) if isinstance(node, dict) else None
                    if node is None:
                        break
                if expected == 'absent':
                    if node is not None:
                        failures.append(f'expected no "{path}" in the report, found {json.dumps(node)}')
                elif node != json.loads(expected):
                    failures.append(f'expected "{path}" = {expected} in the report, found {json.dumps(node)}')
        if failures:
            print(f'{os.path.basename(script)}: ' + '; '.join(failures))
            print(said)
            sys.exit(1)
        print(f'{os.path.basename(script)}: passed')

main()
