"""The sandwich and burger layers: one stack drawn in design units (y up),
each layer's picture centred on its place on the side plate with its food at
its height in the stack. Layers 2 and 7 (the lettuce) share one picture, so
the second lettuce lies 12.5 above the first: the cheese above it hangs its
drips over that gap until the second lettuce fills it.

    python3 tools/assetgen/drawings/sandwich_burger.py [--write]
"""
import math

from manifest_lines import emit, fmt

POS = {1: (200.7, 332.57), 2: (202.75, 338.33), 3: (200.7, 324.89), 4: (197.63, 328.73),
       5: (198.66, 325.85), 6: (198.66, 311.46), 7: (193.54, 350.8), 8: (200.7, 316.26)}
X = 200.0  # the stack's middle

# shapes: (own shape, x0, y0, x1, y1 in design units, colour, extra options)
def R(shape, x0, y0, x1, y1, colour, opts=''):
    return (shape, x0, y0, x1, y1, colour, opts)

bread_bottom = [R('roundrect', X - 75, 288, X + 75, 312, '#c98a45'), R('roundrect', X - 69, 292, X + 69, 309, '#f3c98b', '/flat')]
bun_bottom = [R('bar', X - 76, 288, X + 76, 314, '#d9924a'), R('bar', X - 66, 306, X + 66, 312, '#f0b774', '/flat')]
# lettuce: a row of leaves, every other one a little higher
lettuce = [R('ellipse', X - 84 + 21 * i, 306 + (6 if i % 2 else 0), X - 42 + 21 * i, 326 + (6 if i % 2 else 0), '#7ccf6f')
           for i in range(7)] + [R('bar', X - 66, 316, X + 66, 321, '#a5e39a', '/flat')]
cheese = [R('drop', X - 62, 326, X - 36, 348, '#ffd54f', '/fv'), R('drop', X - 2, 324, X + 24, 348, '#ffd54f', '/fv'),
          R('drop', X + 40, 328, X + 62, 348, '#ffd54f', '/fv'), R('rect', X - 72, 342, X + 72, 352, '#ffd54f')]
tomato = [R('ellipse', X - 74, 348, X - 2, 361, '#ef5350'), R('ellipse', X + 2, 348, X + 74, 361, '#ef5350'),
          R('ellipse', X - 46, 352, X - 30, 357, '#ffcdd2', '/flat'), R('ellipse', X + 30, 352, X + 46, 357, '#ffcdd2', '/flat')]
patty = [R('roundrect', X - 76, 358, X + 76, 377, '#6d4c41'), R('bar', X - 56, 369, X + 56, 372, '#4e342e', '/flat'),
         R('bar', X - 56, 362, X + 56, 365, '#4e342e', '/flat')]
ketchup = [R('blob', X - 60, 370, X - 14, 381, '#e53935'), R('blob', X - 10, 371, X + 40, 382, '#e53935'),
           R('blob', X + 30, 370, X + 66, 380, '#e53935'), R('drop', X - 40, 364, X - 30, 374, '#e53935', '/fv'),
           R('drop', X + 18, 363, X + 28, 374, '#e53935', '/fv')]
bread_top = [R('roundrect', X - 75, 376, X + 75, 402, '#c98a45'), R('roundrect', X - 69, 380, X + 69, 398, '#f3c98b', '/flat')]
bun_top = [R('ellipse', X - 78, 374, X + 78, 438, '#d9924a'), R('rect', X - 80, 364, X + 80, 392, '#000000', '/cut'),
           R('roundrect', X - 78, 378, X + 78, 392, '#d9924a')] + \
          [R('ellipse', X + dx - 5, y - 3, X + dx + 5, y + 3, '#fff5e0', '/flat') for dx, y in
           [(-44, 404), (-16, 414), (14, 410), (42, 402), (-28, 398), (26, 420), (0, 396)]]

def line(name, layer, shapes):
    cx, cy = POS[layer]
    x0 = min(s[1] for s in shapes); x1 = max(s[3] for s in shapes)
    y0 = min(s[2] for s in shapes); y1 = max(s[4] for s in shapes)
    hw = max(cx - x0, x1 - cx) + 3; hh = max(cy - y0, y1 - cy) + 3
    w, h = int(math.ceil(2 * hw)), int(math.ceil(2 * hh))
    parts = []
    for shape, a, b, c, d, colour, opts in shapes:
        px, py = a - cx + w / 2, h / 2 - (d - cy)
        parts.append('own:%s/%s,%s,%s,%s/%s%s' % (shape, fmt(px), fmt(py), fmt(c - a), fmt(d - b), colour, opts))
    return 'png %s %dx%d art=%s' % (name, w, h, '+'.join(parts))

emit([line('SB_Side_Item_1_1.png', 1, bread_bottom), line('SB_Side_Item_1_8.png', 8, bread_top),
      line('SB_Side_Item_2_1.png', 1, bun_bottom), line('SB_Side_Item_2_8.png', 8, bun_top),
      line('SB_Side_Item_2.png', 2, lettuce), line('SB_Side_Item_3.png', 3, cheese),
      line('SB_Side_Item_4.png', 4, tomato), line('SB_Side_Item_5.png', 5, patty),
      line('SB_Side_Item_6.png', 6, ketchup)])
