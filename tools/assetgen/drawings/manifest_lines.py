"""Shared by the drawing scripts: number formatting, polygon pieces and the
swap of their lines into the manifest.

Each script prints the manifest lines of its pictures; with --write it puts
them into tools/assetgen/manifest in place of the lines of the same names.
"""
import os
import sys

MANIFEST = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'manifest')


def fmt(v):
    s = ('%.1f' % v).rstrip('0').rstrip('.')
    return '0' if s == '-0' else s


def poly(points, colour, flat=False):
    """An own:poly piece with corners (x, y) in picture pixels."""
    return 'own:poly/p' + ','.join(fmt(c) for p in points for c in p) + '/' + colour + ('/flat' if flat else '')


def emit(lines):
    """Prints the lines, or with --write swaps them into the manifest."""
    if '--write' not in sys.argv[1:]:
        print('\n'.join(lines))
        return
    new = {line.split()[1]: line for line in lines}
    with open(MANIFEST) as f:
        text = f.read().split('\n')
    seen = set()
    for i, line in enumerate(text):
        parts = line.split()
        if len(parts) > 1 and parts[0] == 'png' and parts[1] in new:
            text[i] = new[parts[1]]
            seen.add(parts[1])
    missing = sorted(set(new) - seen)
    if missing:
        sys.exit('not in the manifest (add a line for each first): ' + ', '.join(missing))
    with open(MANIFEST, 'w') as f:
        f.write('\n'.join(text))
    print('%d lines written to %s' % (len(seen), os.path.normpath(MANIFEST)))
