#!/usr/bin/env python3
"""Tests of scripts/check_modules.py on small trees made for each case: it passes a tree that keeps
to its graph and fails, naming the file and the line, on each way of breaking it."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKOUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..')
CHECKER = os.path.join(CHECKOUT, 'scripts', 'check_modules.py')
# The rules the build checks the light headers by.
SHIPPED_RULES = os.path.join(CHECKOUT, 'cmake', 'light_headers.txt')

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


def run_checker(tree, graph=GRAPH, light_rules=None):
    """Runs the check on `tree` ({path: text}); `light_rules` is the text of a rules file."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in tree.items():
            os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
            with open(os.path.join(root, path), 'w') as f:
                f.write(text)
        graph_file = os.path.join(root, 'modules.txt')
        with open(graph_file, 'w') as f:
            f.write(graph)
        command = [sys.executable, CHECKER, '--graph', graph_file, '--root', root]
        if light_rules is not None:
            rules_file = os.path.join(root, 'light_headers.txt')
            with open(rules_file, 'w') as f:
                f.write(light_rules)
            command += ['--light-headers', rules_file]
        done = subprocess.run(command, capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr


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
            ('declared use with no include behind it', {}, GRAPH.replace('top\tsrc/top\tmid', 'top\tsrc/top\tmid side'),
             'module top declares a use of side, but no file of src/top/ includes a header of side'),
        ]
        for what, changes, graph, expected in cases:
            with self.subTest(what):
                tree = dict(GOOD_TREE)
                tree.update(changes)
                code, out = run_checker(tree, graph)
                self.assertEqual(code, 1, out)
                self.assertIn(expected, out)

    def test_a_use_is_backed_by_an_include_in_any_file_of_the_module(self):
        # top declares low too: top.cpp includes it (it could reach low through mid as well).
        graph = GRAPH.replace('top\tsrc/top\tmid', 'top\tsrc/top\tmid low')
        self.assertEqual(run_checker(GOOD_TREE, graph), (0, ''))

    def test_system_headers_and_unknown_quoted_headers_are_not_modules(self):
        code, out = run_checker(with_files(src__low__low_dot_cpp='#include <SDL.h>\n#include "SDL_ttf.h"\n'))
        self.assertEqual((code, out), (0, ''))


# The runtime's core headers in small: a component header on the field checks, with the rules the
# build uses (cmake/light_headers.txt).
CORE_GRAPH = ('runtime_core\tsrc/runtime/core\t\n'
              'game\tsrc/game\truntime_core\n')
CORE_TREE = {
    'src/runtime/core/field_check.h': '#pragma once\n#include <string>\n#include <fmt/core.h>\n',
    'src/runtime/core/component_type.h': '#pragma once\n#include <nlohmann/json_fwd.hpp>\n'
                                         '#include "runtime/core/field_check.h"\n',
    'src/runtime/core/component.h': '#pragma once\n#include <SDL_scancode.h>\n#include "runtime/core/component_type.h"\n',
    # A .cpp file includes what it needs.
    'src/runtime/core/component.cpp': '#include "runtime/core/component.h"\n#include <fmt/format.h>\n'
                                      '#include <nlohmann/json.hpp>\n#include <SDL.h>\n',
    # The JSON printing helpers are no light header (the rules list them), and .cpp files include them.
    'src/runtime/core/print_json.h': '#pragma once\n#include <nlohmann/json.hpp>\n',
    'src/runtime/core/record_type.cpp': '#include "runtime/core/print_json.h"\n',
    'src/game/tank.h': '#pragma once\n\n#include "runtime/core/component.h"\n',
    'src/game/tank.cpp': '#include "game/tank.h"\n',
}


def shipped_rules():
    with open(SHIPPED_RULES, encoding='utf-8') as f:
        return f.read()


class LightHeadersTest(unittest.TestCase):
    def check(self, **changes):
        tree = dict(CORE_TREE)
        tree.update({k.replace('__', '/').replace('_dot_', '.'): v for k, v in changes.items()})
        return run_checker(tree, CORE_GRAPH, shipped_rules())

    def test_light_headers_that_reach_only_light_ones_pass(self):
        self.assertEqual(self.check(), (0, ''))

    def test_fmt_format_added_to_component_h_fails_with_every_header_that_reaches_it(self):
        code, out = self.check(src__runtime__core__component_dot_h=CORE_TREE['src/runtime/core/component.h']
                               + '#include <fmt/format.h>\n')
        self.assertEqual(code, 1, out)
        self.assertIn('src/runtime/core/component.h: a light header reaches the heavy <fmt/format.h> through '
                      'src/runtime/core/component.h:4', out)
        # The game's header pays for it too, and the chain says how.
        self.assertIn('src/game/tank.h: a light header reaches the heavy <fmt/format.h> through '
                      'src/game/tank.h:3 -> src/runtime/core/component.h:4', out)

    def test_each_heavy_header_is_found_at_the_end_of_its_chain(self):
        cases = [
            # (the field-check header's text, the heavy include the report names)
            ('#pragma once\n#include <fmt/format.h>\n', '<fmt/format.h>'),
            ('#pragma once\n#include <fmt/ranges.h>\n', '<fmt/ranges.h>'),
            ('#pragma once\n#include <nlohmann/json.hpp>\n', '<nlohmann/json.hpp>'),
            ('#pragma once\n#include <SDL.h>\n', '<SDL.h>'),
            ('#pragma once\n#include <SDL_events.h>\n', '<SDL_events.h>'),
            ('#pragma once\n#include "runtime/core/print_json.h"\n', '<nlohmann/json.hpp>'),
        ]
        for text, heavy in cases:
            with self.subTest(heavy=heavy, text=text):
                code, out = self.check(src__runtime__core__field_check_dot_h=text)
                self.assertEqual(code, 1, out)
                self.assertIn(f'src/runtime/core/component.h: a light header reaches the heavy {heavy} through '
                              'src/runtime/core/component.h:3 -> src/runtime/core/component_type.h:3 -> '
                              'src/runtime/core/field_check.h:2', out)

    def test_a_rules_file_it_cannot_read_is_an_error_with_its_line(self):
        code, out = run_checker(CORE_TREE, CORE_GRAPH, 'heavy fmt/format.h\nlight\n')
        self.assertNotEqual(code, 0)
        self.assertIn('light_headers.txt:2: expected "heavy|not-heavy|light|not-light GLOB", got "light"', out)


if __name__ == '__main__':
    unittest.main()
