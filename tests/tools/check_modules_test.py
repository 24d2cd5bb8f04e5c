#!/usr/bin/env python3
"""Tests of scripts/check_modules.py on small trees made for each case: it passes a tree that keeps
to its graph and fails, naming the file and the line, on each way of breaking it."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts', 'check_modules.py')

# low <- mid <- top, and a separate side module that uses only low.
GRAPH = ('low\tsrc/low\t\n'
         'mid\tsrc/mid\tlow\n'
         'top\tsrc/top\tmid\n'
         'side\tsrc/side\tlow\n')

GOOD_TREE = {
    'src/low/low.h': '#pragma once\nint Low();\n',
    'src/low/low.cpp': '#include "low/low.h"\n#include <vector>\nint Low() { return 1; }\n',
    'src/mid/mid.h': '#pragma once\n#include "low/low.h"\n',
    'src/mid/mid.cpp': '#include "mid/mid.h"\n#include "helper.h"\n',
    'src/mid/helper.h': '#pragma once\n',
    'src/top/top.cpp': '#include "mid/mid.h"\n#include "low/low.h"\n',  # low through mid
    'src/side/side.cpp': '#include "low/low.h"\n',
}


def run_checker(tree, graph=GRAPH):
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), 'w') as f:
                f.write(text)
        graph_file = os.path.join(root, 'modules.txt')
        with open(graph_file, 'w') as f:
            f.write(graph)
        done = subprocess.run([sys.executable, CHECKER, '--graph', graph_file, '--root', root],
                              capture_output=True, text=True)
        return done.returncode, done.stdout


def with_files(**changes):
    tree = dict(GOOD_TREE)
    for key, text in changes.items():
        tree[key.replace('__', '/').replace('_dot_', '.')] = text
    return tree


class CheckModulesTest(unittest.TestCase):
    def test_a_tree_that_keeps_to_its_graph_passes(self):
        code, out = run_checker(GOOD_TREE)
        self.assertEqual((code, out), (0, ''))

    def test_each_broken_rule_fails_at_its_file_and_line(self):
        cases = [
            # (what, tree changes, graph, text the report must hold)
            ('upward include', {'src/low/low.cpp': '#include "low/low.h"\n\n#include "mid/mid.h"\n'}, GRAPH,
             'src/low/low.cpp:3: low may not include "mid/mid.h" (module mid)'),
            ('sideways include', {'src/side/side.cpp': '#include "low/low.h"\n#include "mid/mid.h"\n'}, GRAPH,
             'src/side/side.cpp:2: side may not include "mid/mid.h" (module mid)'),
            ('include in a header', {'src/mid/mid.h': '#pragma once\n#include "top/top.h"\n',
                                     'src/top/top.h': '#pragma once\n'}, GRAPH,
             'src/mid/mid.h:2: mid may not include "top/top.h" (module top)'),
            ('header cycle', {'src/mid/a.h': '#pragma once\n#include "mid/b.h"\n',
                              'src/mid/b.h': '#pragma once\n#include "mid/a.h"\n'}, GRAPH,
             'include cycle: src/mid/a.h -> src/mid/b.h -> src/mid/a.h'),
            ('declared cycle', {}, GRAPH + 'loop\tsrc/loop\tloop2\nloop2\tsrc/loop2\tloop\n',
             'module cycle: loop -> loop2 -> loop'),
            ('undeclared use', {}, GRAPH + 'odd\tsrc/odd\tnowhere\n',
             'module odd uses nowhere, which is not a declared module'),
            ('file outside every module', {'src/stray/stray.cpp': 'int x;\n'}, GRAPH,
             'src/stray/stray.cpp:1: belongs to no module'),
            ('nested module folders', {}, GRAPH + 'inner\tsrc/low/inner\t\n',
             'module folders nest: inner (src/low/inner) inside low (src/low)'),
        ]
        for what, changes, graph, expected in cases:
            with self.subTest(what):
                tree = dict(GOOD_TREE)
                tree.update(changes)
                code, out = run_checker(tree, graph)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_system_headers_and_unknown_quoted_headers_are_not_modules(self):
        code, out = run_checker(with_files(src__low__low_dot_cpp='#include <SDL.h>\n#include "SDL_ttf.h"\n'))
        self.assertEqual((code, out), (0, ''))


if __name__ == '__main__':
    unittest.main()
