#!/usr/bin/env python3
"""Counts the mutable variables of src that live at file scope: namespace-scope variables and
static data members that are neither const/constexpr nor references (function-local statics and
the members of objects are not counted). Every unit of src in build/compile_commands.json is read
by clang-query; a variable is counted once, at its definition.

  tools/state/count_file_scope_state.py [BUILD_DIR] [-j N] [--list]

prints the count for src and for each folder below it (and with --list each variable).
"""
import argparse, collections, json, os, re, subprocess, sys
from concurrent.futures import ThreadPoolExecutor

MATCHER = ('match varDecl(isDefinition(), hasGlobalStorage(), unless(isStaticLocal()), '
           'unless(hasType(isConstQualified())), unless(hasType(referenceType())), '
           'unless(isInstantiated()), unless(parmVarDecl()), '
           'isExpansionInFileMatching("%s/src/")).bind("v")')
BIND = re.compile(r'^(.*?):(\d+):(\d+): note: "v" binds here$')


def query(build, top, unit):
    # Function bodies hold no file-scope variable; skipping them makes the pass quicker.
    out = subprocess.run(['clang-query', '-p', build, '--extra-arg=-Xclang',
                          '--extra-arg=-skip-function-bodies', unit, '-c', 'set output diag',
                          '-c', MATCHER % re.escape(top)], capture_output=True, text=True).stdout
    found, lines = set(), out.splitlines()
    for i, line in enumerate(lines):
        m = BIND.match(line)
        if m:
            found.add((os.path.relpath(os.path.normpath(m.group(1)), top), int(m.group(2)),
                       lines[i + 1].strip() if i + 1 < len(lines) else ''))
    return found


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('build', nargs='?', default='build')
    ap.add_argument('-j', type=int, default=3)
    ap.add_argument('--list', action='store_true')
    a = ap.parse_args()
    top = os.path.abspath(os.path.join(os.path.dirname(__file__), '..', '..'))
    units = sorted(set(e['file'] for e in json.load(open(os.path.join(a.build, 'compile_commands.json')))
                       if e['file'].startswith(os.path.join(top, 'src') + '/')))
    found = set()
    with ThreadPoolExecutor(a.j) as pool:
        for f in pool.map(lambda u: query(a.build, top, u), units):
            found |= f
    per = collections.Counter()
    for f, l, t in found:
        per['src'] += 1
        per[os.path.dirname(f)] += 1
        if '/'.join(f.split('/')[:2]) != os.path.dirname(f):
            per['/'.join(f.split('/')[:2])] += 1
    for k in sorted(per):
        print('%5d %s' % (per[k], k))
    if a.list:
        for f, l, t in sorted(found):
            print('%s:%d: %s' % (f, l, t))


if __name__ == '__main__':
    main()
