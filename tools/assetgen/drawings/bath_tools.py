"""The bath's tweezers (the picker) and nail clipper, from own shapes, drawn
in a frame of their own (u along the tool from its working tip, v across)
and placed into each picture with the tip where the screen tests it.

    python3 tools/assetgen/drawings/bath_tools.py [--write]
"""
import math

from manifest_lines import emit, poly

def place(tip, direction, scale=1.0):
    l = math.hypot(*direction); ux, uy = direction[0] / l, direction[1] / l
    vx, vy = uy, -ux  # across: to the left of the direction on screen
    def f(poly):
        return [(tip[0] + scale * (u * ux + v * vx), tip[1] + scale * (u * uy + v * vy)) for u, v in poly]
    return f


def circle(u, v, r, n=12):
    return [(u + r * math.cos(2 * math.pi * k / n), v + r * math.sin(2 * math.pi * k / n)) for k in range(n)]

# --- tweezers: two arms joined at the back end (u = 150), tips together at u = 0
L = 150
def tweezers(f):
    arm_a = [(0, 0.5), (0, 4.5), (95, 14), (L, 8), (L, 1), (95, 8)]
    arm_b = [(u, -v) for u, v in arm_a]
    parts = [poly(f(arm_b), '#90a4ae'), poly(f(arm_a), '#b0bec5'), poly(f(circle(L, 0, 8.5)), '#90a4ae')]
    for u in (100, 108, 116):  # grip ridges
        parts.append(poly(f([(u, 9.5), (u + 3, 9.5), (u + 3, 12.5), (u, 12.5)]), '#78909c', True))
        parts.append(poly(f([(u, -9.5), (u + 3, -9.5), (u + 3, -12.5), (u, -12.5)]), '#607d8b', True))
    return '+'.join(parts)

# --- nail clipper: jaws from the cutting edge (u = 0), lever on top
def clipper(f, pressed):
    lower = [(0, -1), (6, 0), (168, -2), (176, -8), (168, -14), (10, -13), (0, -6)]
    upper = [(0, 1), (6, 0), (168, 2), (176, 8), (168, 14), (12, 16), (0, 8)] if pressed else \
            [(0, 4), (6, 3), (168, 2), (176, 8), (168, 14), (12, 19), (0, 11)]
    lift = 8 if pressed else 28
    lever = [(30, 18), (178, 18 + lift), (180, 27 + lift), (30, 27)]
    parts = [poly(f(lower), '#90a4ae'), poly(f(upper), '#b0bec5'), poly(f(lever), '#cfd8dc'),
             poly(f(circle(40, 21, 6)), '#78909c')]
    for k in range(5):  # the file's grooves on the lever
        u = 90 + 14 * k
        v0 = 18 + lift * (u - 30) / 148
        parts.append(poly(f([(u, v0 + 3), (u + 4, v0 + 3), (u + 4, v0 + 7), (u, v0 + 7)]), '#90a4ae', True))
    return '+'.join(parts)

out = []
# the picker: 90 x 200, its tips at (0, 72) (the marker's place), handle to the lower right
pick = tweezers(place((4, 72), (76, 124), 0.9))
out.append('png Wembo_BathV1_UseTool2.png 90x200 art=' + pick)
out.append('png Wembo_BathV1_UseTool2_1.png 90x200 art=' + pick + '+cactus/0,46,36,36')
out.append('png Wembo_BathV1_UseTool2_2.png 90x200 art=' + pick + '+leaf/0,48,36,30')
out.append('png Wembo_BathV1_Tool2Thumb.png 110x110 shape=roundrect color=#d6f0ff art=' +
           tweezers(place((24, 22), (1, 1.1), 0.58)) + '+cactus/10,10,34,34')
# the clipper: 200 x 120, its jaws at (25, 110) (the contact point), body to the upper right
for n, pressed in ((1, False), (2, True)):
    out.append('png Wembo_BathV2_NailCutterPopup_NailToolAnim%d.png 200x120 art=' % n + clipper(place((24, 108), (168, -46)), pressed))
out.append('png Wembo_BathV2_Tool5Thumb.png 110x110 shape=roundrect color=#d6f0ff art=' + clipper(place((10, 88), (1, -0.5), 0.52), False))
emit(out)
