"""The doctor's patient drawn as the puppy of the other screens (the
skeleton's parts, colours and shapes: tools/assetgen/skeleton.cpp), its face
where the screen puts the eye marks, lips and bump; the x-ray body in the
same outline; the syringe frames with the plunger's travel; the spray, the
cream tube and the plucker with their working ends nearest the finger, where
activities/doctor/doctor_tool_points.h takes them.

    python3 tools/assetgen/drawings/doctor.py [--write]
"""
import math

from manifest_lines import emit, fmt, poly

FUR, CREAM, EAR, LEG = '#edb873', '#ffebc7', '#734d38', '#d4a56a'
NOSE, MOUTH, PUPIL = '#402929', '#4d2626', '#261a1a'

# the head frame: origin between the eye marks, turned as they are
EYE_L, EYE_R = (192.0, 231.0), (361.0, 256.0)
O = ((EYE_L[0] + EYE_R[0]) / 2, (EYE_L[1] + EYE_R[1]) / 2)
TILT = math.degrees(math.atan2(EYE_R[1] - EYE_L[1], EYE_R[0] - EYE_L[0]))
HALF_EYES = math.hypot(EYE_R[0] - EYE_L[0], EYE_R[1] - EYE_L[1]) / 2
def head(x, y):
    c, s = math.cos(math.radians(TILT)), math.sin(math.radians(TILT))
    return (O[0] + x * c - y * s, O[1] + x * s + y * c)

def ell(cx, cy, w, h, colour, rot=0.0, opts=''):
    """An own ellipse of size w x h centred at (cx, cy), turned clockwise by rot."""
    if rot:
        fit = 1 / (abs(math.cos(math.radians(rot))) + abs(math.sin(math.radians(rot))))
        w, h = w / fit, h / fit
    r = '/r' + fmt(rot) if rot else ''
    return 'own:ellipse/%s,%s,%s,%s/%s%s%s' % (fmt(cx - w / 2), fmt(cy - h / 2), fmt(w), fmt(h), colour, r, opts)

def hell(x, y, w, h, colour, rot=0.0, opts=''):  # an ellipse in the head frame
    cx, cy = head(x, y)
    return ell(cx, cy, w, h, colour, TILT + rot, opts)

def stroke_poly(points, width):
    """A closed outline around a polyline: the line drawn as a flat polygon."""
    left, right = [], []
    for i, p in enumerate(points):
        a = points[max(i - 1, 0)]; b = points[min(i + 1, len(points) - 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]; l = math.hypot(dx, dy)
        nx, ny = -dy / l * width / 2, dx / l * width / 2
        left.append((p[0] + nx, p[1] + ny)); right.append((p[0] - nx, p[1] - ny))
    return left + right[::-1]


# head sizes: the skeleton's head is 600 x 480 with its eyes 220 apart
S = HALF_EYES * 2 / 220  # skeleton units to pixels for the face
HEAD_W, HEAD_H = 470.0, 376.0  # the skeleton's 1.25 : 1, tall enough for the bump
HEAD_Y = -30.0                 # the head's middle above the eye line
def body_parts():
    return [
        ell(150, 520, 104, 176, LEG), ell(410, 520, 104, 176, LEG),   # legs
        ell(280, 468, 376, 300, FUR),                                   # body
        ell(280, 488, 230, 200, CREAM),                                 # belly
        ell(190, 578, 124, 78, CREAM), ell(370, 578, 124, 78, CREAM),  # paws
    ]
def head_parts():
    eye_w, eye_h = 110 * S, 124 * S
    mouth = []
    for side in (-1, 1):
        pts = []
        for k in range(9):
            t = k / 8
            x = side * (4 + 30 * t)
            y = 96 + 10 * math.sin(math.pi * t) - 4 * t
            pts.append(head(x, y))
        mouth.append(poly(stroke_poly(pts, 6), MOUTH, True))
    return [
        hell(-196, 28, 104, 208, EAR, 12),   # ears, behind the head
        hell(196, 28, 104, 208, EAR, -12),
        ell(*head(0, HEAD_Y), HEAD_W, HEAD_H, FUR),  # upright: its light half stays level
        hell(0, 78, 236, 136, CREAM),                               # muzzle
        hell(-HALF_EYES, 0, eye_w, eye_h, '#ffffff'), hell(HALF_EYES, 0, eye_w, eye_h, '#ffffff'),
        hell(-HALF_EYES + 0.05 * eye_w, 0.05 * eye_h, 0.54 * eye_w, 0.56 * eye_h, PUPIL, 0, '/flat'),
        hell(HALF_EYES + 0.05 * eye_w, 0.05 * eye_h, 0.54 * eye_w, 0.56 * eye_h, PUPIL, 0, '/flat'),
        hell(-HALF_EYES + 0.12 * eye_w, -0.06 * eye_h, 0.16 * eye_w, 0.16 * eye_h, '#ffffff', 0, '/flat'),
        hell(HALF_EYES + 0.12 * eye_w, -0.06 * eye_h, 0.16 * eye_w, 0.16 * eye_h, '#ffffff', 0, '/flat'),
        hell(0, 56, 110 * S, 80 * S, NOSE),                       # nose
    ] + mouth

out = []
out.append('png DV_Body.png 560x620 art=' + '+'.join(body_parts() + head_parts()))

# the x-ray: the same outline in film blue, the bones inside
FILM, FILM2 = '#1f3a5f', '#2b4f7e'
def xray(bone):
    parts = [ell(150, 520, 104, 176, FILM), ell(410, 520, 104, 176, FILM), ell(280, 468, 376, 300, FILM),
             ell(190, 578, 124, 78, FILM), ell(370, 578, 124, 78, FILM),
             hell(-196, 28, 104, 208, FILM, 12), hell(196, 28, 104, 208, FILM, -12),
             ell(*head(0, HEAD_Y), HEAD_W, HEAD_H, FILM2)]
    cx, cy = head(0, -20)
    parts.append('1f480/%s,%s,240,240' % (fmt(cx - 120), fmt(cy - 120)))
    parts.append('own:bar/262,400,36,180/%s' % bone)
    for y in (420, 456, 492, 528):
        parts.append('own:bar/180,%d,200,14/%s' % (y, bone))
    parts.append('bone/120,548,130,64/r-20+bone/310,548,130,64/r20')
    return parts
out.append('png DV_X_Ray_Body.png 560x620 art=' + '+'.join(xray('#e3f2fd')))
out.append('png DV_X_Ray_Body_1.png 560x620 art=' + '+'.join(xray('#c8e6c9') + ['sparkleheart/250,430,60,60']))

# the syringe: needle at the left edge, barrel, and the plunger pushed in
# frame by frame (its thumb rest under the ring in the first)
def syringe(stop):
    parts = ['own:bar/2,28,62,4/#90a4ae', 'own:roundrect/56,22,16,16/#b0bec5',
             'own:roundrect/66,14,136,32/#e3f2fd']
    if stop > 76:
        parts.append('own:rect/70,18,%s,24/#4fc3f7/flat' % fmt(stop - 70))
    for x in range(86, 196, 18):
        parts.append('own:rect/%d,14,2,9/#78909c/flat' % x)
    parts.append('own:roundrect/196,6,10,48/#b0bec5')                 # finger grips
    parts.append('own:rect/%s,26,%s,8/#90a4ae' % (fmt(stop + 6), fmt(40)))   # rod
    parts.append('own:roundrect/%s,16,12,28/#546e7a' % fmt(stop - 4))  # stopper
    parts.append('own:roundrect/%s,10,10,40/#78909c' % fmt(stop + 44))  # thumb rest
    return '+'.join(parts)
out.append('png DV_Panel_Use_7.png 260x60 art=' + syringe(188))
out.append('png DV_Panel_Use_7_%%d.png [1-3] 260x60 art="%s|%s|%s"' % (syringe(150), syringe(112), syringe(74)))
# The tools in hand hover above the finger, so each works with the end that is
# nearest it: the spray and the tube point down (nozzle at the bottom middle),
# the plucker leans with its tips in the bottom right corner. The panel items
# show them as they look in hand.
SPRAY, SPRAY_DARK, TUBE, TUBE_CAP = '#8fd48c', '#4e9a4c', '#f8bbd0', '#ec407a'
STEEL, STEEL_DARK = '#b0bec5', '#90a4ae'

def spray(x, y, s):
    """The bottle upside down in a 120 x 200 frame at (x, y) scaled by s: body on
    top, the pump head below, the nozzle's mouth at the frame's bottom middle."""
    def r(kind, bx, by, w, h, colour, opts=''):
        return 'own:%s/%s,%s,%s,%s/%s%s' % (kind, fmt(x + bx * s), fmt(y + by * s), fmt(w * s), fmt(h * s),
                                             colour, opts)
    return [r('roundrect', 14, 6, 92, 118, SPRAY), r('drop', 46, 36, 28, 42, '#ffffff', '/fv'),
            r('roundrect', 40, 120, 40, 24, SPRAY_DARK), r('roundrect', 26, 142, 68, 26, SPRAY_DARK),
            r('bar', 52, 164, 16, 34, '#ffffff')]

def tube(x, y, s):
    """The tube standing on its cap in an 80 x 180 frame: the cap's mouth at the bottom middle."""
    def r(kind, bx, by, w, h, colour, opts=''):
        return 'own:%s/%s,%s,%s,%s/%s%s' % (kind, fmt(x + bx * s), fmt(y + by * s), fmt(w * s), fmt(h * s),
                                             colour, opts)
    return [r('bar', 10, 2, 60, 18, TUBE_CAP), r('roundrect', 12, 12, 56, 140, TUBE),
            r('drop', 30, 70, 20, 30, '#ffffff', '/fv'), r('bar', 28, 148, 24, 30, '#ffffff')]

def plucker(x, y, s, thorn):
    """The plucker in an 80 x 200 frame: the joint top left, the tips meeting at
    (70, 186), holding a thorn there when `thorn`."""
    J, T = (16.0, 14.0), (70.0, 186.0)
    dx, dy = T[0] - J[0], T[1] - J[1]
    l = math.hypot(dx, dy)
    nx, ny = dy / l, -dx / l
    def at(px, py):
        return (x + px * s, y + py * s)
    parts = []
    for side in (-1, 1):
        mid = (J[0] + dx * 0.5 + side * nx * 9, J[1] + dy * 0.5 + side * ny * 9)
        tip = (T[0] + side * nx * 2, T[1] + side * ny * 2)
        pts = [at(*J), at(*mid), at(*tip)]
        parts.append(poly(stroke_poly(pts, 11 * s), STEEL))
    parts.append('own:ellipse/%s,%s,%s,%s/%s' % (fmt(x + (J[0] - 13) * s), fmt(y + (J[1] - 12) * s),
                                                 fmt(26 * s), fmt(26 * s), STEEL_DARK))
    if thorn:
        parts.append('own:drop/%s,%s,%s,%s/fv/#6b8e23' % (fmt(x + (T[0] - 8) * s), fmt(y + (T[1] - 16) * s),
                                                          fmt(16 * s), fmt(30 * s)))
    return parts

ITEM = 'png DV_Panel_Item_%d.png 110x110 shape=roundrect color=#ffffff art='
out.append((ITEM % 1) + '+'.join(spray(25, 6, 0.49)))
out.append((ITEM % 2) + '+'.join(tube(33, 10, 0.5)))
out.append((ITEM % 3) + '+'.join(plucker(33, 8, 0.47, False)))
out.append('png DV_Panel_Use_1.png 120x200 art=' + '+'.join(spray(0, 0, 1)))
out.append('png DV_Panel_Use_2.png 80x180 art=' + '+'.join(tube(0, 0, 1)))
out.append('png DV_Panel_Use_3.png 80x200 art=' + '+'.join(plucker(0, 0, 1, False)))
out.append('png DV_Panel_Use_3_1.png 80x200 art=' + '+'.join(plucker(0, 0, 1, True)))
emit(out)
