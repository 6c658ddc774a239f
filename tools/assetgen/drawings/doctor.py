"""The doctor's patient drawn as the puppy of the other screens (the
skeleton's parts, colours and shapes: tools/assetgen/skeleton.cpp), its face
where the screen puts the eye marks, lips and bump; the x-ray body in the
same outline; the syringe frames with the plunger's travel.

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
emit(out)
