"""The house activity's carried tools, drawn so that each works with the part
its picture shows, at the places the activity puts the tool:

- the drill (HM_Drill_Tool_Use_%d) stands at a drill spot while it drills:
  its bit's tip is drawn where the hole is, seen from the spot;
- the hammer (HM_Hammer_Use, held at (1.0, 0.1) of its box, the pivot of
  its blows) stands at a hammer spot while it strikes: its face is drawn on
  the head of the nail, seen from the spot, square to the leaning nail;
- the brush (HM_Paint_Brush, held at its bottom-right corner) paints with
  its bristles at the bottom, beside the corner, so the strokes at the
  brush's painting point lie on the front wall.

It prints each working point (picture pixels, origin bottom-left), which
the activity's code names (House_Making::kDrillBit, kHammerFace,
kBristles); the scene tests check them against the pictures' pixels.

    python3 tools/assetgen/drawings/house_tools.py [--write]
"""
import math
import sys

from manifest_lines import emit, fmt

# The activity's places (design units, y up).
HOLE = [(340.99, 723.09), (407.55, 666.48), (463.87, 605.07), (473.09, 691.43), (506.88, 646.33), (550.91, 587.8)]
DRILL_SPOT = [(443.39, 683.75), (509.95, 627.14), (565.25, 565.73), (574.46, 652.09), (606.21, 606.99), (650.24, 548.46)]
NAIL = [(362.5, 751.88), (429.06, 696.23), (483.33, 634.82), (492.54, 721.18), (527.36, 676.08), (570.37, 617.55)]
HAMMER_SPOT = [(x - 45, y) for x, y in
               [(599.04, 634.82), (667.65, 578.21), (719.87, 513.92), (728.06, 606.03), (768, 554.22), (805, 505)]]
NAIL_TURN = 30.0          # a set nail leans this far clockwise
NAIL_HEAD = 24.5          # its head's middle above its picture's centre (HM_Nail_1, 30 x 60)

def mean(pts):
    return (sum(p[0] for p in pts) / len(pts), sum(p[1] for p in pts) / len(pts))

lines = []
points = {}

# ---- drill: the bit's tip drawn at the hole, seen from the drill spot --------
DW, DH = 210, 160
off = mean([(h[0] - s[0], h[1] - s[1]) for h, s in zip(HOLE, DRILL_SPOT)])
tip = (DW / 2 + off[0], DH / 2 + off[1])          # y up
bit_y = int(round(DH - tip[1]))                     # the bit's middle, y down
body = lambda stripes: '+'.join([
    'own:bar/2,%d,80,12/#90a4ae' % (bit_y - 6),
    'own:roundrect/70,%d,116,52/#ff9e40' % (bit_y - 28),
    'own:roundrect/178,%d,28,36/#ff7043' % (bit_y - 20),
    'own:roundrect/114,%d,42,50/#ff7043' % (bit_y + 16),
    'own:ellipse/88,%d,28,28/#ffffff' % (bit_y - 16)] +
    ['own:bar/%d,%d,5,12/#546e7a' % (x, bit_y - 6) for x in stripes])
lines.append('png HM_Drill_Tool_Use_%%d.png [1-2] %dx%d art="%s|%s"' % (DW, DH, body((12, 34, 56)), body((23, 45, 67))))
points['kDrillBit'] = (3, DH - bit_y)

# ---- hammer: the emoji's own geometry (a 36 x 36 view box, y down) ------------
HW, HH = 200, 264
ANCHOR = (HW, HH * 0.9)                             # (1.0, 0.1) of the box, y down
FACE_IN = (3.7, 16.3)                               # just inside the striking face
HANDLE_END = (31.94, 31.94)                         # the middle of the handle's round end
TURN = -12.0                                        # face square to the leaning nail
rel = mean([(n[0] - s[0], n[1] - s[1]) for n, s in zip(NAIL, HAMMER_SPOT)])
lean = math.radians(NAIL_TURN)
head = (rel[0] + NAIL_HEAD * math.sin(lean), rel[1] + NAIL_HEAD * math.cos(lean))
want = (head[0] + 6 * math.sin(lean), head[1] + 6 * math.cos(lean))  # face a little above the head
c, s = math.cos(math.radians(TURN)), math.sin(math.radians(TURN))
def turned(v):
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)
# The handle's end 18 in from the box's right edge fixes the scale; the face
# then lies where `want` says, seen from the anchor.
d = turned((FACE_IN[0] - HANDLE_END[0], FACE_IN[1] - HANDLE_END[1]))
scale = (want[0] + 18) / d[0]
fit = 1 / (abs(c) + abs(s))
side = int(round(36 * scale / fit))
scale = side * fit / 36
end = (HW - 18, ANCHOR[1] - want[1] - d[1] * scale)
ce = turned(((HANDLE_END[0] - 18) * scale, (HANDLE_END[1] - 18) * scale))
centre = (int(round(end[0] - ce[0])), int(round(end[1] - ce[1])))
lines.append('png HM_Hammer_Use.png %dx%d art=1f528/%d,%d,%d,%d/r%s' % (
    HW, HH, centre[0] - side // 2, centre[1] - side // 2, side, side, fmt(TURN)))
cx, cy = centre[0] - side // 2 + side / 2, centre[1] - side // 2 + side / 2
f = turned(((FACE_IN[0] - 18) * scale, (FACE_IN[1] - 18) * scale))
face = (cx + f[0], cy + f[1])
points['kHammerFace'] = (face[0], HH - face[1])

# ---- brush: bristles down, at the held corner -------------------------------
BW, BH = 60, 170
lines.append('png HM_Paint_Brush.png %dx%d art=own:bar/22,2,16,110/#8d6e63+own:bar/18,108,24,22/#b0bec5'
             '+own:drop/14,120,32,48/fv/#ba68c8' % (BW, BH))
points['kBristles'] = (30, BH - 150)

for name, p in points.items():
    print('# %s = (%s, %s)' % (name, fmt(p[0]), fmt(p[1])), file=sys.stderr)
emit(lines)
