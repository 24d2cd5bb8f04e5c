#!/usr/bin/env python3
"""Checks that the source tree keeps to the module graph declared in CMake.

Every module (cmake/Modules.cmake, `treadfire_module`) owns one folder under src/ and declares the
modules it uses. CMake writes the declarations to BUILD/modules.txt at configure time; this script
reads them and fails, naming the file and line, on

  - an include of a header of a module that the including module may not use (a module may use
    what it declares and, through those, what they declare),
  - a cycle in the declarations (CMake already refuses a use of a module declared later),
  - an include cycle between header files,
  - a source or header file that belongs to no module, or module folders that nest,
  - a declared use with no include behind it (no file of the module includes a header of the
    module it declares), so that the declared graph says what the includes do,
  - with --light-headers RULES (cmake/light_headers.txt), a heavy header (fmt's formatters, the
    JSON library, SDL) reachable from a light header of src/ through any chain of includes.

Usage: check_modules.py --graph BUILD/modules.txt [--root CHECKOUT] [--light-headers RULES]
Exit code 0 when the tree keeps to the graph, 1 with one line per problem otherwise.
"""
import argparse
import fnmatch
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = ('.h', '.hpp', '.cpp', '.cc')


def read_graph(path):
    """Module name -> (folder relative to the checkout, [used module names]), in declaration order."""
    modules = {}
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            fields = line.split('\t')
            if len(fields) < 2:
                raise SystemExit(f'{path}:{number}: expected "NAME<tab>FOLDER<tab>USES..."')
            uses = fields[2].split() if len(fields) > 2 else []
            modules[fields[0]] = (fields[1].rstrip('/'), uses)
    return modules


def declaration_problems(modules):
    problems = []
    for name, (_, uses) in modules.items():
        for used in uses:
            if used not in modules:
                problems.append(f'module {name} uses {used}, which is not a declared module')
    # Cycles: depth-first search over the declared uses.
    state = {}

    def visit(name, path):
        state[name] = 'open'
        for used in modules[name][1]:
            if used not in modules:
                continue
            if state.get(used) == 'open':
                cycle = path[path.index(used):] + [used]
                problems.append('module cycle: ' + ' -> '.join(cycle))
            elif used not in state:
                visit(used, path + [used])
        state[name] = 'done'

    for name in modules:
        if name not in state:
            visit(name, [name])
    dirs = sorted((d, n) for n, (d, _) in modules.items())
    for (d1, n1), (d2, n2) in zip(dirs, dirs[1:]):
        if d2.startswith(d1 + '/'):
            problems.append(f'module folders nest: {n2} ({d2}) inside {n1} ({d1})')
    return problems


def reachable(modules):
    """Module -> every module it may use (its declared uses, and theirs), itself included."""
    result = {}

    def closure(name, seen):
        if name in result:
            return result[name]
        seen = seen | {name}
        out = {name}
        for used in modules.get(name, ('', []))[1]:
            if used in modules and used not in seen:
                out |= closure(used, seen)
        result[name] = out
        return out

    for name in modules:
        closure(name, frozenset())
    return result


def owner(path, modules):
    """The module whose folder holds `path` (relative to the checkout), or None."""
    best = None
    for name, (folder, _) in modules.items():
        if path == folder or path.startswith(folder + '/'):
            if best is None or len(folder) > len(modules[best][0]):
                best = name
    return best


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--graph', required=True, help='modules.txt written by CMake')
    parser.add_argument('--root', default=os.path.join(os.path.dirname(__file__), '..'),
                        help='the checkout (default: this script\'s parent folder)')
    parser.add_argument('--src', default='src', help='folder of the sources, relative to the root')
    parser.add_argument('--light-headers', help='the rules of heavy and light headers (cmake/light_headers.txt)')
    args = parser.parse_args()

    root = os.path.abspath(args.root)
    modules = read_graph(args.graph)
    problems = declaration_problems(modules)
    may_use = reachable(modules)
    src = os.path.join(root, args.src)

    files = []
    for folder, _, names in os.walk(src):
        for n in names:
            if n.endswith(SOURCE_SUFFIXES):
                files.append(os.path.relpath(os.path.join(folder, n), root).replace(os.sep, '/'))
    files.sort()

    header_edges = {}  # header -> [(included header, line)] for the cycle check
    outside_includes = {}  # file -> [(include as written, line)] of headers outside src/
    included_modules = {name: set() for name in modules}  # module -> the modules its files include
    for path in files:
        module = owner(path, modules)
        if module is None:
            problems.append(f'{path}:1: belongs to no module (declare its folder in CMake)')
            continue
        with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
            lines = f.readlines()
        for number, line in enumerate(lines, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            included = m.group(2)
            # Quoted includes are looked up beside the file first, then from src/.
            candidates = []
            if m.group(1) == '"':
                candidates.append(os.path.normpath(os.path.join(os.path.dirname(path), included)))
            candidates.append(os.path.normpath(os.path.join(args.src, included)))
            target = next((c.replace(os.sep, '/') for c in candidates if os.path.isfile(os.path.join(root, c))), None)
            if target is None:
                outside_includes.setdefault(path, []).append((included, number))
                continue  # a system or library header
            header_edges.setdefault(path, []).append((target, number))
            target_module = owner(target, modules)
            if target_module is not None:
                included_modules[module].add(target_module)
            if target_module is None or target_module in may_use[module]:
                continue
            uses = ', '.join(modules[module][1]) or 'nothing'
            problems.append(f'{path}:{number}: {module} may not include "{included}" (module {target_module}); '
                            f'{module} uses {uses}')

    problems += header_cycles(header_edges)
    problems += unused_uses(modules, included_modules)
    if args.light_headers:
        problems += heavy_in_light(read_header_rules(args.light_headers), files, header_edges, outside_includes)
    for p in problems:
        print(p)
    if problems:
        print(f'module check: {len(problems)} problem(s); the graph is declared in CMakeLists.txt', file=sys.stderr)
        return 1
    return 0


def unused_uses(modules, included_modules):
    """One problem per declared use that no include of the module's files stands behind."""
    problems = []
    for name, (folder, uses) in modules.items():
        for used in uses:
            if used in modules and used not in included_modules.get(name, ()):
                problems.append(f'module {name} declares a use of {used}, but no file of {folder}/ includes a '
                                f'header of {used} (drop the use from the declaration)')
    return problems


def read_header_rules(path):
    """{'heavy': [...], 'not-heavy': [...], 'light': [...], 'not-light': [...]} of fnmatch patterns."""
    rules = {'heavy': [], 'not-heavy': [], 'light': [], 'not-light': []}
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            fields = line.split()
            if len(fields) != 2 or fields[0] not in rules:
                raise SystemExit(f'{path}:{number}: expected "heavy|not-heavy|light|not-light GLOB", got "{line}"')
            rules[fields[0]].append(fields[1])
    return rules


def matches(name, patterns):
    return any(fnmatch.fnmatchcase(name, p) for p in patterns)


def heavy_in_light(rules, files, header_edges, outside_includes):
    """One problem per light header from which a heavy header is reachable, with the chain of
    includes that reaches it (the shortest one)."""
    def heavy(included):
        return matches(included, rules['heavy']) and not matches(included, rules['not-heavy'])

    problems = []
    for header in files:
        if not header.endswith(('.h', '.hpp')):
            continue
        if not matches(header, rules['light']) or matches(header, rules['not-light']):
            continue
        # Breadth first, so that the chain reported is a shortest one.
        came_from = {header: None}
        queue = [header]
        found = None
        while queue and found is None:
            next_queue = []
            for node in queue:
                for included, line in outside_includes.get(node, []):
                    if heavy(included):
                        found = (node, included, line)
                        break
                if found:
                    break
                for target, line in header_edges.get(node, []):
                    if target not in came_from:
                        came_from[target] = (node, line)
                        next_queue.append(target)
            queue = next_queue
        if found is None:
            continue
        node, included, line = found
        chain = [f'{node}:{line}']
        while came_from[node] is not None:
            node, at = came_from[node]
            chain.append(f'{node}:{at}')
        problems.append(f'{header}: a light header reaches the heavy <{included}> through '
                        + ' -> '.join(reversed(chain)) + ' (move the include into the .cpp files that need it)')
    return problems


def header_cycles(edges):
    """One problem per include cycle between files, at the include that closes it."""
    problems = []
    state = {}
    reported = set()

    def visit(node, path):
        state[node] = 'open'
        path.append(node)
        for target, line in edges.get(node, []):
            if state.get(target) == 'open':
                cycle = path[path.index(target):]
                if frozenset(cycle) not in reported:
                    reported.add(frozenset(cycle))
                    problems.append(f'{node}:{line}: include cycle: ' + ' -> '.join(cycle + [target]))
            elif target not in state:
                visit(target, path)
        path.pop()
        state[node] = 'done'

    sys.setrecursionlimit(10000)
    for node in sorted(edges):
        if node not in state:
            visit(node, [])
    return problems


if __name__ == '__main__':
    sys.exit(main())
