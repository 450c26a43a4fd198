#!/usr/bin/env python3
"""Groups a library's source files into units for CMake's unity build (cmake/Unity.cmake).

A unit is its files included one after the other, so a file's file-local names (an anonymous
namespace's, a static function's or variable's, a namespace-scope constant's, an alias) and its
`using namespace` directives reach the files after it. Two files that both define a file-local
name never share a unit: the same signature would not compile, and another would become an
overload that a call in the other file may silently prefer. A file with a `using namespace`
directive at file scope shares a unit only with files that have the same directives.

Usage: UnityGroups.py <files per unit> <file holding the sources as a CMake list>
Prints a CMake list of "<source>|<unit>"; a source in no unit is compiled alone.
"""
import collections
import re
import sys

KEYWORDS = {'if', 'for', 'while', 'switch', 'return', 'sizeof', 'decltype', 'alignof', 'alignas',
            'static_assert', 'operator', 'template', 'noexcept', 'requires', 'const', 'constexpr',
            'static', 'inline', 'auto', 'void', 'int', 'unsigned', 'signed', 'char', 'bool', 'float',
            'double', 'long', 'short', 'struct', 'class', 'enum', 'union'}


def strip_comments_and_literals(text):
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith('//', i):
            j = text.find('\n', i)
            i = n if j < 0 else j
            continue
        if text.startswith('/*', i):
            j = text.find('*/', i + 2)
            i = n if j < 0 else j + 2
            out.append(' ')
            continue
        if c == 'R' and text.startswith('R"', i) and not (i and (text[i - 1].isalnum() or text[i - 1] == '_')):
            m = re.match(r'R"([^(\s]*)\(', text[i:])
            if m:
                end = ')' + m.group(1) + '"'
                j = text.find(end, i)
                i = n if j < 0 else j + len(end)
                out.append('""')
                continue
        if c == '"' or (c == "'" and not (i and text[i - 1].isalnum())):
            j = i + 1
            while j < n and text[j] != c and text[j] != '\n':
                if text[j] == '\\':
                    j += 1
                j += 1
            i = j + 1
            out.append('""')
            continue
        out.append(c)
        i += 1
    return ''.join(out)


def drop_angle_brackets(s):
    prev = None
    while prev != s:
        prev = s
        s = re.sub(r'<[^<>;{}()=]*>', '', s)
    return s


def declared_name(stmt):
    """The name a namespace-scope declaration (up to its '{' or ';') declares, with its kind."""
    stmt = ' '.join(stmt.split())
    stmt = re.sub(r'^template\s*<.*?>\s*(?=[A-Za-z_])', '', stmt)
    stmt = re.sub(r'\[\[.*?\]\]\s*', '', stmt)
    m = re.match(r'^(?:struct|class|union|enum(?: class| struct)?)\s+(\w+)', stmt)
    if m:
        return 'type', m.group(1)
    m = re.match(r'^using\s+(\w+)\s*=', stmt)
    if m:
        return 'type', m.group(1)
    m = re.match(r'^typedef\b.*?(\w+)\s*(?:\[.*\])?$', stmt)
    if m:
        return 'type', m.group(1)
    if re.match(r'^(?:extern|using|friend|namespace)\b', stmt):
        return None
    head = drop_angle_brackets(stmt)
    eq, par = head.find('='), head.find('(')
    if par >= 0 and (eq < 0 or par < eq):
        before = head[:par].rstrip()
        if re.search(r'\boperator\s*\S*$', before):
            return 'function', 'operator' + before.split('operator', 1)[1].strip()
        m = re.search(r'(~?\w+)$', before)
        if m and m.group(1) not in KEYWORDS:
            return 'function', m.group(1)
        return None
    head = head if eq < 0 else head[:eq]
    head = re.sub(r'\[.*?\]', '', head)
    head = re.sub(r'\{.*', '', head).strip()
    m = re.search(r'(\w+)$', head)
    if m and m.group(1) not in KEYWORDS and ' ' in head:
        return 'variable', m.group(1)
    return None


def file_locals(path):
    """The file-local names a source file defines, and its file-scope `using namespace` directives."""
    with open(path, errors='replace') as f:
        text = f.read()
    text = strip_comments_and_literals(text)
    text = re.sub(r'^\s*#.*$', '', text, flags=re.M)
    names, usings = set(), set()
    scopes = []  # 'anonymous', 'named' (namespaces) or 'other'
    stmt = ''
    for m in re.finditer(r'[{};]|[^{};]+', text):
        token = m.group(0)
        at_namespace_scope = all(s != 'other' for s in scopes)
        if token in '{;':
            s = ' '.join(stmt.split())
            ns = re.search(r'(?:^|\s)namespace\s*([\w:]*)\s*(?:\[\[.*\]\]\s*)?$', s) if token == '{' else None
            if ns:
                scopes.append('anonymous' if ns.group(1) == '' else 'named')
            else:
                if at_namespace_scope and s:
                    u = re.match(r'^using namespace ([\w:]+)$', s)
                    alias = re.match(r'^(?:namespace (\w+) =|using (\w+) =|typedef\b.*?(\w+)$)', s)
                    if u:
                        usings.add(u.group(1))
                    elif alias:
                        # An alias in a source file, even in a named namespace, is the file's own.
                        names.add(next(a for a in alias.groups() if a))
                    else:
                        local = 'anonymous' in scopes or re.match(r'^(?:template\s*<.*?>\s*)?(?:\w+\s+)*static\b', s) \
                            or re.match(r'^(?:inline\s+)?(?:static\s+)?(?:const|constexpr)\b', s)
                        named = declared_name(s) if local else None
                        if named:
                            names.add(named[1])
                if token == '{':
                    scopes.append('other')
            stmt = ''
        elif token == '}':
            if scopes:
                scopes.pop()
            stmt = ''
        else:
            stmt += token
    return names, frozenset(usings)


def main():
    size = int(sys.argv[1])
    with open(sys.argv[2]) as f:
        files = [s for s in f.read().strip().split(';') if s]
    sources = [s for s in files if re.search(r'\.(c|cc|cpp|cxx)$', s)]
    info = {s: file_locals(s) for s in sources}
    units = []  # [files, names, usings]
    placed = {}
    # Files of one folder stay together where they can: they share most of their headers.
    for s in sorted(sources):
        names, usings = info[s]
        for i, (members, unit_names, unit_usings) in enumerate(units):
            if len(members) < size and unit_usings == usings and not (names & unit_names):
                members.append(s)
                unit_names |= names
                placed[s] = i
                break
        else:
            units.append([[s], set(names), usings])
            placed[s] = len(units) - 1
    counts = collections.Counter(placed.values())
    print(';'.join('%s|%d' % (s, placed[s]) for s in sources if counts[placed[s]] > 1), end='')


if __name__ == '__main__':
    main()
