#!/usr/bin/env python3
"""Names one structure's owner at every use of its old reference names in the working tree, again.

For code written against the old names after they were removed (a branch merged later): the
reference names of OWNER that HEADER declared at revision REV are put back into the header for a
moment, each block after the line it followed there, the units that mention one of them are read
by find_alias_uses.py, and rewrite_alias_uses.py names the owner at each use and takes the names
out of the header again. A tree that still declares the names is rewritten the same way. A tree
with no use left is left as it is. Run it from the top of the tree with a configured BUILD_DIR
(compile_commands.json: -DCMAKE_EXPORT_COMPILE_COMMANDS=ON).

  tools/state/reapply_alias_removal.py BUILD_DIR HEADER:OWNER [HEADER:OWNER ...] --from REV [-j N]

Several owners at once share one reading of the tree (the slow part); each is rewritten in turn.
"""
import argparse, os, re, shutil, subprocess, sys, tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from rewrite_alias_uses import ALIAS  # noqa: E402


def owner_of(m):
    return re.match(r'\w+', m.group(4)).group(0)


def restore(base, cur, owner):
    """Puts the base's alias lines of the owner that the current text lacks back in place."""
    blocks, i = [], 0
    while i < len(base):
        m = ALIAS.match(base[i])
        if m and owner_of(m) == owner:
            j = i
            while j < len(base) and ALIAS.match(base[j]) and owner_of(ALIAS.match(base[j])) == owner:
                j += 1
            blocks.append((i, base[i:j]))
            i = j
        else:
            i += 1
    present = set(l.strip() for l in cur)
    out = list(cur)
    for start, block in reversed(blocks):
        block = [l for l in block if l.strip() not in present]
        if not block:
            continue
        at = None
        for k in range(start - 1, -1, -1):  # the nearest earlier line the current text still has
            text = base[k]
            if not text.strip() or ALIAS.match(text):
                continue
            hits = [n for n, l in enumerate(out) if l == text]
            if hits:
                # the one nearest to where the line stood
                at = min(hits, key=lambda n: abs(n - k)) + 1
                break
        if at is None:
            sys.exit('no place found for the names at line %d' % (start + 1))
        out[at:at] = block
    return out, sum(len(b) for _, b in blocks)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('build')
    ap.add_argument('pairs', nargs='+', metavar='HEADER:OWNER')
    ap.add_argument('--from', dest='rev', required=True)
    ap.add_argument('-j', type=int, default=3)
    a = ap.parse_args()
    pairs = [tuple(p.rsplit(':', 1)) for p in a.pairs]
    names, loose = [], []
    for header in dict.fromkeys(h for h, _ in pairs):
        base = subprocess.run(['git', 'show', '%s:%s' % (a.rev, header)], capture_output=True,
                              text=True, check=True).stdout.split('\n')
        cur = open(header, encoding='utf-8').read().split('\n')
        for h, owner in pairs:
            if h != header:
                continue
            found = [ALIAS.match(l) for l in base]
            found = [m for m in found if m and owner_of(m) == owner]
            if not found:
                sys.exit('%s declares no names of %s at %s' % (header, owner, a.rev))
            names += [m.group(3) for m in found]
            # a class's names (`list`, `img`) are common words; only the namespace's are looked
            # for afterwards
            loose += [m.group(3) for m in found if not m.group(2)]
            cur, _ = restore(base, cur, owner)
        open(header, 'w', encoding='utf-8').write('\n'.join(cur))
    tmp = tempfile.mkdtemp(prefix='alias-')
    for header in dict.fromkeys(h for h, _ in pairs):  # the text the finder reads
        shutil.copy(header, os.path.join(tmp, header.replace('/', '_')))
    uses = os.path.join(tmp, 'uses.jsonl')
    word = r'\b(%s)\b' % '|'.join(names)
    headers = '|'.join(re.escape(h) for h in dict.fromkeys(h for h, _ in pairs))
    with open(uses, 'w') as f:
        subprocess.run([sys.executable, os.path.join(HERE, 'find_alias_uses.py'), a.build,
                        '(%s)' % headers, '-j', str(a.j), '--grep', word], stdout=f, check=True)
    for header, owner in pairs:  # one journal: each owner's edits move the next one's places
        subprocess.run([sys.executable, os.path.join(HERE, 'rewrite_alias_uses.py'), uses, header,
                        '--base', 'file:' + os.path.join(tmp, header.replace('/', '_')),
                        '--journal', os.path.join(tmp, 'journal.json'), '--owner', owner],
                       check=True)
    left = loose and subprocess.run(['git', 'grep', '-nwE', '|'.join(loose), '--', 'src', 'tests',
                                     'bench', 'fuzz'], capture_output=True, text=True).stdout
    bare = re.compile(r'(?<![\w.:>])(%s)\b' % '|'.join(loose or ['$^']))  # not a field's use
    mine = tuple(h + ':' for h, _ in pairs)
    left = '\n'.join(l for l in (left or '').splitlines()
                      if not l.startswith(mine) and bare.search(l.split(':', 2)[-1].split('//')[0]))
    if left:
        print('lines still naming one of the names (a local of the same name, a comment, or a '
              'file this build does not compile: look at each):\n' + left, file=sys.stderr)


if __name__ == '__main__':
    main()
