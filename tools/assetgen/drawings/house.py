"""The house activity's pictures: one dog house drawn in design units (y up)
and cut into the pieces the activity places, each piece's picture centred on
its place (so a piece dropped on its outline joins its neighbours), the
outlines (the pieces' silhouettes), the panel items and roof thumbnails (the
pieces small), the grey house (all pieces in grey at the grey house's place
and scale) and the hue slider's strip (the walls' colour turned as the
slider turns it, in a picture as tall as a child's finger needs).

    python3 tools/assetgen/drawings/house.py [--write]
"""
import math

from manifest_lines import emit, poly

# ---- geometry (design units, y up) -------------------------------------
G = 378.0                 # front ground line
FL, FR, EAVE = 140.0, 366.0, 598.0
APEX = (253.0, 748.0)
SIDE_BACK = 606.0
SIDE_TOP_BACK, SIDE_BOT_BACK = 566.0, 400.0
SEAM_Y = 378 + 3 * (EAVE - G) / 6   # 488: a plank line, front and side
W2_RIGHT = 214.0

def side_y(x, f):  # the side wall's line at fraction f (0 ground, 1 top)
    t = (x - FR) / (SIDE_BACK - FR)
    bot = G + t * (SIDE_BOT_BACK - G)
    top = EAVE + t * (SIDE_TOP_BACK - EAVE)
    return bot + f * (top - bot)

front_planks = [G + k * (EAVE - G) / 6 for k in range(1, 10)]  # continue up the gable
side_fracs = [k / 6 for k in range(1, 6)]

# Roof: the side slope P (ridge A-B, eave D-C) and the left rake board.
A = (253.0, 768.0)
rake = (FR - APEX[0], EAVE - APEX[1])
rl = math.hypot(*rake)
rd = (rake[0] / rl, rake[1] / rl)
D = (APEX[0] + rd[0] * 215, APEX[1] + rd[1] * 215)
B = (A[0] + 245, A[1] - 33)
C = (D[0] + 240, D[1] - 32)

def roof_pt(u, v):
    top = (A[0] + u * (B[0] - A[0]), A[1] + u * (B[1] - A[1]))
    bot = (D[0] + u * (C[0] - D[0]), D[1] + u * (C[1] - D[1]))
    return (top[0] + v * (bot[0] - top[0]), top[1] + v * (bot[1] - top[1]))

# left rake direction (from the apex down-left)
ld = (-rd[0], rd[1])
lnorm = (ld[1], -ld[0])  # outward (up-left)
if lnorm[1] < 0: lnorm = (-lnorm[0], -lnorm[1])
BOARD = 30.0
L_END = 230.0
li0 = APEX
li1 = (APEX[0] + ld[0] * L_END, APEX[1] + ld[1] * L_END)
lo1 = (li1[0] + lnorm[0] * BOARD, li1[1] + lnorm[1] * BOARD)
lo0 = (APEX[0] + lnorm[0] * BOARD, APEX[1] + lnorm[1] * BOARD)
board = [APEX, li1, lo1, lo0, (A[0], lo0[1])]

V_SPLIT = [0.0, 0.42, 0.72, 1.0]
def course(i):
    v0, v1 = V_SPLIT[i], V_SPLIT[i + 1]
    return [roof_pt(0, v0), roof_pt(1, v0), roof_pt(1, v1), roof_pt(0, v1)]

# ---- regions --------------------------------------------------------------
W = {
    2: [(FL, G), (W2_RIGHT, G), (W2_RIGHT, EAVE), (FL, EAVE)],
    5: [(W2_RIGHT, G), (FR, G), (FR, SEAM_Y), (W2_RIGHT, SEAM_Y)],
    3: [(W2_RIGHT, SEAM_Y), (FR, SEAM_Y), (FR, EAVE), APEX, (FL, EAVE), (W2_RIGHT, EAVE)],
    1: [(FR, side_y(FR, 0.5)), (SIDE_BACK, side_y(SIDE_BACK, 0.5)), (SIDE_BACK, side_y(SIDE_BACK, 1)), (FR, EAVE)],
    4: [(FR, G), (SIDE_BACK, SIDE_BOT_BACK), (SIDE_BACK, side_y(SIDE_BACK, 0.5)), (FR, side_y(FR, 0.5))],
}
R = {1: board, 2: course(0), 3: course(1), 4: course(2)}
POS_W = {1: (422.91, 534.07), 2: (194.56, 476.5), 3: (267.26, 532.15), 4: (473.09, 471.7), 5: (258.05, 451.55)}
POS_R = {1: (162.82, 662.64), 2: (382.98, 706.78), 3: (445.44, 650.17), 4: (514.05, 581.09)}
HOLES = [(340.99, 723.09), (407.55, 666.48), (463.87, 605.07), (473.09, 691.43), (506.88, 646.33), (550.91, 587.8)]

def inside(poly, p):
    x, y = p; n = len(poly); c = False
    for i in range(n):
        x1, y1 = poly[i]; x2, y2 = poly[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1): c = not c
    return c

def clip_segment(poly, p0, p1):
    """Parts of the segment p0-p1 inside the polygon (even-odd)."""
    ts = [0.0, 1.0]
    n = len(poly)
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    for i in range(n):
        a = poly[i]; b = poly[(i + 1) % n]
        ex, ey = b[0] - a[0], b[1] - a[1]
        den = dx * ey - dy * ex
        if abs(den) < 1e-9: continue
        t = ((a[0] - p0[0]) * ey - (a[1] - p0[1]) * ex) / den
        s = ((a[0] - p0[0]) * dy - (a[1] - p0[1]) * dx) / den
        if 0 <= t <= 1 and 0 <= s <= 1: ts.append(t)
    ts.sort()
    out = []
    for t0, t1 in zip(ts, ts[1:]):
        if t1 - t0 < 1e-6: continue
        m = ((t0 + t1) / 2)
        if inside(poly, (p0[0] + m * dx, p0[1] + m * dy)):
            out.append(((p0[0] + t0 * dx, p0[1] + t0 * dy), (p0[0] + t1 * dx, p0[1] + t1 * dy)))
    return out

def band(q0, q1, thick, inset=3.0):
    """A thin quad along q0-q1 (thickness across), shortened by inset at both ends."""
    dx, dy = q1[0] - q0[0], q1[1] - q0[1]
    l = math.hypot(dx, dy)
    if l <= 2 * inset + 1: return None
    ux, uy = dx / l, dy / l
    a = (q0[0] + ux * inset, q0[1] + uy * inset); b = (q1[0] - ux * inset, q1[1] - uy * inset)
    nx, ny = -uy * thick / 2, ux * thick / 2
    return [(a[0] + nx, a[1] + ny), (b[0] + nx, b[1] + ny), (b[0] - nx, b[1] - ny), (a[0] - nx, a[1] - ny)]

def arch(cx, base, half, top, steps=10):
    pts = [(cx - half, base), (cx + half, base), (cx + half, top - half)]
    for k in range(1, steps):
        a = math.pi * k / steps
        pts.append((cx + half * math.cos(a), top - half + half * math.sin(a)))
    pts.append((cx - half, top - half))
    return pts

def circle(cx, cy, r, steps=16):
    return [(cx + r * math.cos(2 * math.pi * k / steps), cy + r * math.sin(2 * math.pi * k / steps)) for k in range(steps)]

# Palettes: wood (the picture the hue slider turns) and the painted grey.
WOOD = dict(front='#e8a15b', side='#cf8746', groove='#a0602a', door='#5d4037', doorin='#3e2723',
            knot='#a0602a', roof='#e53935', roofside='#ef5350', rows='#b71c1c', fascia='#c62828', ridge='#b71c1c')
GREY = dict(front='#d0d0d0', side='#b8b8b8', groove='#9a9a9a', door='#6f6f6f', doorin='#555555',
            knot='#9a9a9a', roof='#a6a6a6', roofside='#b0b0b0', rows='#888888', fascia='#909090', ridge='#7e7e7e')

# Each element: (kind, polygon, colour key, flat)
def wall_elements(k, pal):
    reg = W[k]
    side = k in (1, 4)
    els = [(reg, pal['side' if side else 'front'], False)]
    if side:
        for f in side_fracs:
            for s in clip_segment(reg, (FR - 5, side_y(FR - 5, f)), (SIDE_BACK + 5, side_y(SIDE_BACK + 5, f))):
                b = band(s[0], s[1], 4)
                if b: els.append((b, pal['groove'], True))
    else:
        for y in front_planks:
            for s in clip_segment(reg, (FL - 5, y), (FR + 5, y)):
                b = band(s[0], s[1], 4)
                if b: els.append((b, pal['groove'], True))
    if k == 5:
        els.append((arch(253, G + 2, 32, 482), pal['door'], False))
        els.append((arch(253, G + 2, 24, 472), pal['doorin'], True))
    if k == 3:
        els.append((circle(253, 690, 20), pal['door'], False))
        els.append((circle(253, 690, 13), pal['doorin'], True))
    if k == 2:
        els.append((circle(172, 430, 7, 10), pal['knot'], True))
        els.append((circle(186, 545, 6, 10), pal['knot'], True))
    if k == 1:
        els.append((circle(530, 540, 7, 10), pal['knot'], True))
    if k == 4:
        els.append((circle(430, 430, 6, 10), pal['knot'], True))
        els.append((circle(560, 455, 7, 10), pal['knot'], True))
    return els

def roof_elements(c, pal):
    reg = R[c]
    if c == 1:
        els = [(reg, pal['roof'], False)]
        mid0 = ((li0[0] + lo0[0]) / 2, (li0[1] + lo0[1]) / 2)
        mid1 = ((li1[0] + lo1[0]) / 2, (li1[1] + lo1[1]) / 2)
        for s in clip_segment(reg, mid0, mid1):
            b = band(s[0], s[1], 4, 6)
            if b: els.append((b, pal['rows'], True))
        return els
    els = [(reg, pal['roofside'], False)]
    v0, v1 = V_SPLIT[c - 2], V_SPLIT[c - 1]
    # shingle rows parallel to the ridge
    n = 3
    for k in range(1, n + 1):
        v = v0 + (v1 - v0) * k / (n + 0.0) - 0.02
        if v >= v1 - 0.01: continue
        for s in clip_segment(reg, roof_pt(-0.05, v), roof_pt(1.05, v)):
            b = band(s[0], s[1], 4)
            if b: els.append((b, pal['rows'], True))
    # the front edge's board, along the rake
    fa, fb = roof_pt(0, v0), roof_pt(0, v1)
    fa2, fb2 = roof_pt(0.07, v0), roof_pt(0.07, v1)
    els.append(([fa, fa2, fb2, fb], pal['fascia'], True))
    if c == 2:  # the ridge cap
        els.append(([roof_pt(0, 0), roof_pt(1, 0), roof_pt(1, 0.07), roof_pt(0, 0.07)], pal['ridge'], True))
    if c == 4:  # the eave's board
        els.append(([roof_pt(0, 0.93), roof_pt(1, 0.93), roof_pt(1, 1), roof_pt(0, 1)], pal['fascia'], True))
    return els

# ---- pictures ----------------------------------------------------------------
def bounds(polys):
    xs = [p[0] for poly in polys for p in poly]; ys = [p[1] for poly in polys for p in poly]
    return min(xs), min(ys), max(xs), max(ys)

def box_around(centre, polys, margin=6):
    x0, y0, x1, y1 = bounds(polys)
    hw = max(centre[0] - x0, x1 - centre[0]) + margin
    hh = max(centre[1] - y0, y1 - centre[1]) + margin
    return int(math.ceil(2 * hw)), int(math.ceil(2 * hh))

def to_pic(poly, centre, size, scale=1.0):
    w, h = size
    return [((x - centre[0]) / scale + w / 2, h / 2 - (y - centre[1]) / scale) for x, y in poly]

def piece(points, colour, flat):
    return poly(points, colour, flat)

def art(els, centre, size, scale=1.0):
    return '+'.join(piece(to_pic(e[0], centre, size, scale), e[1], e[2]) for e in els)

lines = []
def add(name, size, rest):
    lines.append('png %s %dx%d %s' % (name, size[0], size[1], rest))

# walls: shadow (where it goes), piece, panel item
wall_sizes = {}
for k in range(1, 6):
    els = wall_elements(k, WOOD)
    size = box_around(POS_W[k], [W[k]])
    wall_sizes[k] = size
    assert inside(W[k], POS_W[k]), k
for k in range(1, 6):
    add('HM_Home_Shadow_%d.png' % k, wall_sizes[k], 'art=' + piece(to_pic(W[k], POS_W[k], wall_sizes[k]), '#ffffff', False) + '/a0.6')
for k in range(1, 6):
    add('HM_Home_Wood_%d.png' % k, wall_sizes[k], 'art=' + art(wall_elements(k, WOOD), POS_W[k], wall_sizes[k]))
for c in range(1, 5):
    assert inside(R[c], POS_R[c]), c
    size = box_around(POS_R[c], [R[c]])
    add('HM_Home_Wood_Up_%d.png' % c, size, 'art=' + art(roof_elements(c, WOOD), POS_R[c], size))

# miniatures: a piece scaled into a box of the given size
def mini(els, region, size, inner, turn=0.0, fill=False):
    x0, y0, x1, y1 = bounds([region])
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    def rot(poly):
        c, s = math.cos(math.radians(turn)), math.sin(math.radians(turn))
        return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in poly]
    rr = rot(region)
    x0, y0, x1, y1 = bounds([rr])
    scale = max((x1 - x0) / inner[0], (y1 - y0) / inner[1])
    centre = ((x0 + x1) / 2, (y0 + y1) / 2)
    if fill:  # stretched to the box: a slab that reads at thumbnail size
        sx, sy = (x1 - x0) / inner[0], (y1 - y0) / inner[1]
        def tp(poly):
            return [((x - centre[0]) / sx + size[0] / 2, size[1] / 2 - (y - centre[1]) / sy) for x, y in poly]
        return '+'.join(piece(tp(rot(e[0])), e[1], e[2]) for e in els)
    return '+'.join(piece(to_pic(rot(e[0]), centre, size, scale), e[1], e[2]) for e in els)

for k in range(1, 6):
    add('HM_Panel_Item_%d.png' % k, (100, 100), 'shape=roundrect color=#fff5e0 art=' + mini(wall_elements(k, WOOD), W[k], (100, 100), (80, 72)))
THUMB = {1: (110, 56), 2: (96, 52), 3: (96, 52), 4: (96, 52)}
for c in range(1, 5):
    # thumbnail 1 lies turned 60 degrees: its board is laid along the picture
    turn = -math.degrees(math.atan2(ld[1], ld[0])) if c == 1 else 0
    w, h = THUMB[c]
    add('HM_Home_Wood_Up_Thumb_%d.png' % c, (w, h), 'art=' + mini(roof_elements(c, WOOD), R[c], (w, h), (w - 8, h - 8), turn=turn, fill=True))

# the grey house: every piece in grey, at the grey house's place and scale
GREY_AT, GREY_SCALE = (400.38, 542.7), 1.05
allpolys = [W[k] for k in W] + [R[c] for c in R]
x0, y0, x1, y1 = bounds(allpolys)
gw = int(math.ceil(2 * (max(GREY_AT[0] - x0, x1 - GREY_AT[0]) / GREY_SCALE + 4)))
gh = int(math.ceil(2 * (max(GREY_AT[1] - y0, y1 - GREY_AT[1]) / GREY_SCALE + 4)))
els = []
for k in range(1, 6): els += wall_elements(k, GREY)
for c in range(1, 5): els += roof_elements(c, GREY)
add('HM_Gray_Home.png', (gw, gh), 'art=' + art(els, GREY_AT, (gw, gh), GREY_SCALE))

# the hue strip: the walls' colour turned as the slider turns it
def hue(rgb, h):
    c, s = math.cos(h), math.sin(h)
    a = c + (1 - c) / 3; b = (1 - c) / 3 - s / math.sqrt(3); d = (1 - c) / 3 + s / math.sqrt(3)
    r, g, bl = rgb
    out = (a * r + b * g + d * bl, d * r + a * g + b * bl, b * r + d * g + a * bl)
    return '#%02x%02x%02x' % tuple(max(0, min(255, int(round(v * 255)))) for v in out)
base = tuple(int(WOOD['front'][i:i + 2], 16) / 255 for i in (1, 3, 5))
# The strip is 36 high in a picture 90 high: the slider is as big as its
# picture, so a finger anywhere within 45 of the strip's middle moves it.
STRIP_H, STRIP_TOP = 90, 27
segs = []
x = 8
step = 8
while x < 392:
    w = min(step, 392 - x)
    h = 6.2 * (x + w / 2) / 400
    segs.append('own:rect/%d,%d,%d,24/%s/flat' % (x, STRIP_TOP + 6, w + (1 if x + w < 392 else 0), hue(base, h)))
    x += w
add('huePickerBackground.png', (400, STRIP_H), 'shape=bar color=#ffffff area=0,%d,400,36 art=' % STRIP_TOP + '+'.join(segs))

# every hole the drill makes lies on the roof
assert all(any(inside(R[c], h) for c in R) for h in HOLES)
emit(lines)
