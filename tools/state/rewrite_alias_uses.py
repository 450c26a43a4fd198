#!/usr/bin/env python3
"""Rewrites each use of the reference names of one header to name the field's owner, and removes
the names from the header.

Reads the uses that find_alias_uses.py found. A name declared in a class as
`static inline T& x = state.x;` becomes `state.x` where it was written bare (inside the class) and
`TClass::state.x` where it was written `TClass::x`; a name whose owner is a global
(`inline T& x = owner.x;`, or a class's `static inline T& list = owner.list;`) becomes
`owner.x` wherever it stands. Uses already rewritten are skipped, so the script can be rerun.

The uses' places are those of the revision the finder read (--base); a journal of the edits made
since (--journal) moves each place to where it stands now, so one finder's run serves a series of
headers, one commit each. --base - reads the header as it stands (the finder read the working tree
and nothing was edited since; give a fresh journal); --base file:COPY reads it from a copy (the
finder read a copy of the tree, whose places the journal maps to this one).

  tools/state/rewrite_alias_uses.py uses.jsonl HEADER --base REV --journal FILE [--names a,b,...]
                                    [--owner OWNER]
"""
import argparse, json, os, re, subprocess, sys

ALIAS = re.compile(r'^(\s*)(static\s+)?inline\s+(?:constexpr\s+)?[^=;]*?&\s*(\w+)\s*=\s*'
                   r'([\w:]+(?:\.\w+)+)\s*;\s*(//.*)?$')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('uses')
    ap.add_argument('header')
    ap.add_argument('--names', default='')
    ap.add_argument('--owner', default='',
                    help="only the names whose owner expression starts with this name ('matchglobals')")
    ap.add_argument('--base', required=True)
    ap.add_argument('--journal', required=True)
    a = ap.parse_args()
    header = os.path.abspath(a.header)
    top = subprocess.run(['git', 'rev-parse', '--show-toplevel'], capture_output=True,
                         text=True).stdout.strip()
    if a.base == '-':  # the finder read the working tree as it stands
        lines = open(header, encoding='utf-8').read().split('\n')
    elif a.base.startswith('file:'):  # the finder read a copy of the tree with this header
        lines = open(a.base[5:], encoding='utf-8').read().split('\n')
    else:
        lines = subprocess.run(['git', 'show', '%s:%s' % (a.base, os.path.relpath(header, top))],
                               capture_output=True, text=True, check=True).stdout.split('\n')
    journal = json.load(open(a.journal)) if os.path.exists(a.journal) else {}

    def now(path, line, col):
        j = journal.get(path, {'removed': [], 'edits': []})
        if line in j['removed']:
            return None
        c = col + sum(d for l, oc, d in j['edits'] if l == line and oc < col)
        return line - sum(1 for r in j['removed'] if r < line), c
    text = '\n'.join(lines)
    wanted = set(filter(None, a.names.split(',')))
    aliases = {}  # decl line -> (name, owner expression, owner is a static member of the class)
    for i, l in enumerate(lines, 1):
        m = ALIAS.match(l)
        if not m or (wanted and m.group(3) not in wanted):
            continue
        owner = m.group(4)
        first = re.match(r'\w+', owner).group(0)
        if a.owner and first != a.owner:
            continue
        member = bool(m.group(2)) and '::' not in owner.split('.')[0] and re.search(
            r'static\s+(?:inline\s+)?[\w:<>, ]+?\s+' + first + r'\s*[;{=]', text) is not None
        aliases[i] = (m.group(3), owner, member)
    edits = {}  # file -> list of (line, col, old text, new text)
    missed = []
    for row in open(a.uses):
        u = json.loads(row)
        if os.path.abspath(u['decl_file']) != header or u['decl_line'] not in aliases:
            continue
        name, owner, member = aliases[u['decl_line']]
        edits.setdefault(u['file'], []).append((u['line'], u['col'], name, owner, member))
    for path, es in sorted(edits.items()):
        src = open(path, 'rb').read().split(b'\n')
        j = journal.setdefault(path, {'removed': [], 'edits': []})
        done = []
        for line, col, name, owner, member in sorted(set(es), reverse=True):
            if path == header and line in aliases:
                continue  # one name's initializer naming another goes with the line
            cur = now(path, line, col)
            if cur is None:
                continue
            l = src[cur[0] - 1]
            at = cur[1] - 1
            m = re.compile(rb'((?:::)?(?:[A-Za-z_]\w*(?:<[^<>]*>)?::)*)' + name.encode() + rb'\b').match(l, at)
            if not m:
                missed.append('%s:%d:%d %s' % (path, line, col, name))
                continue
            qual = m.group(1).decode()
            if member:
                new = qual + owner
            else:  # a namespace's qualifier stays (`kv::`), a class's goes with the name
                new = re.match(r'(?:::)?(?:[a-z_]\w*::)*', qual).group(0) + owner
            src[cur[0] - 1] = l[:at] + new.encode() + l[m.end():]
            done.append([line, col, len(new.encode()) - (m.end() - at)])
        j['edits'] += done
        open(path, 'wb').write(b'\n'.join(src))
    src = open(header, 'rb').read().split(b'\n')
    j = journal.setdefault(header, {'removed': [], 'edits': []})
    # a line goes only if it still is the name's declaration
    gone = set(now(header, i, 1)[0] for i in aliases if now(header, i, 1) and
               ALIAS.match(src[now(header, i, 1)[0] - 1].decode('utf-8', 'replace')))
    open(header, 'wb').write(b'\n'.join(l for i, l in enumerate(src, 1) if i not in gone))
    j['removed'] += [i for i in sorted(aliases) if i not in j['removed']]  # once, on a rerun too
    json.dump(journal, open(a.journal, 'w'))
    for n in missed:
        print('not rewritten:', n, file=sys.stderr)
    print('%d names, %d uses in %d files' % (len(aliases), sum(len(set(e)) for e in edits.values()),
                                              len(edits)), file=sys.stderr)


if __name__ == '__main__':
    main()
