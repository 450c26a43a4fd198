#!/usr/bin/env python3
"""Finds every use of the reference names declared in the headers matching a pattern.

A reference name is a variable of reference type with static storage (a namespace-scope
`inline int& x = owner.x;` or a class's `static inline int& x = state.x;`). Each translation unit
of build/compile_commands.json is read by clang-query; the result is one JSON line per use:
{"file", "line", "col", "decl_file", "decl_line"}, each use once.

  tools/state/find_alias_uses.py BUILD_DIR HEADER_REGEX [-j N] [--only REGEX] > uses.jsonl
"""
import argparse, json, os, re, subprocess, sys, tempfile
from concurrent.futures import ThreadPoolExecutor

BIND = re.compile(r'^(.*?):(\d+):(\d+): note: "(\w+)" binds here$')


def query(build, tu, header_regex):
    matcher = ('match declRefExpr(to(varDecl(hasType(referenceType()), hasGlobalStorage(), '
               'isExpansionInFileMatching("%s")).bind("d"))).bind("r")' % header_regex)
    out = subprocess.run(['clang-query', '-p', build, tu, '-c', 'set output diag', '-c', matcher],
                         capture_output=True, text=True).stdout
    uses, cur = [], {}
    for line in out.splitlines():
        if line.startswith('Match #'):
            cur = {}
        m = BIND.match(line)
        if not m:
            continue
        cur[m.group(4)] = (os.path.normpath(m.group(1)), int(m.group(2)), int(m.group(3)))
        if 'r' in cur and 'd' in cur:
            r, d = cur['r'], cur['d']
            uses.append((r[0], r[1], r[2], d[0], d[1]))
            cur = {}
    return uses


def without_pch(build):
    """A copy of the build's compile database whose units read their precompiled header's source:
    clang cannot read the compiler's .gch beside an `-include`d header, and a text that includes
    the header by #include makes it read the header itself."""
    out = tempfile.mkdtemp(prefix='nopch-')
    entries = json.load(open(os.path.join(build, 'compile_commands.json')))
    for e in entries:
        def wrap(m):
            header = m.group(1)
            stub = os.path.join(out, '%d.hxx' % (abs(hash(header)) % 10**9))
            open(stub, 'w').write('#include "%s"\n' % header)
            return '-include ' + stub
        if 'command' in e:
            e['command'] = re.sub(r'-include (\S+cmake_pch\.hxx)\b', wrap, e['command'])
    json.dump(entries, open(os.path.join(out, 'compile_commands.json'), 'w'))
    return out


def unit_text(unit):
    if not os.path.exists(unit):
        return ''
    text = open(unit, encoding='utf-8', errors='replace').read()
    if '/Unity/' in unit:
        for inc in re.findall(r'#include\s+"([^"]+)"', text):
            text += open(inc, encoding='utf-8', errors='replace').read()
    return text


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('build')
    ap.add_argument('header_regex')
    ap.add_argument('-j', type=int, default=3)
    ap.add_argument('--only', default='', help='read only the units whose file matches')
    ap.add_argument('--grep', default='',
                    help='read only the units whose text (a unity unit: its files) matches')
    a = ap.parse_args()
    units = [e['file'] for e in json.load(open(os.path.join(a.build, 'compile_commands.json')))]
    units = sorted(set(u for u in units if re.search(a.only, u)))
    if a.grep:
        units = [u for u in units if re.search(a.grep, unit_text(u))]
    db = without_pch(a.build)
    found = set()
    with ThreadPoolExecutor(a.j) as pool:
        for i, uses in enumerate(pool.map(lambda u: query(db, u, a.header_regex), units)):
            found.update(uses)
            print('%d/%d' % (i + 1, len(units)), file=sys.stderr, end='\r')
    for f, l, c, df, dl in sorted(found):
        print(json.dumps({'file': f, 'line': l, 'col': c, 'decl_file': df, 'decl_line': dl}))


if __name__ == '__main__':
    main()
