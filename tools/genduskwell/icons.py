# Portraits of the eight murderers for the lobby's selection list, and the lock overlay.
import os, sys
from png import Canvas

S = 256
def face(c, skin, eye=(20, 10, 10, 255), eyes_r=9, mouth=None, y=140):
    c.ellipse(128, y, 62, 76, skin)
    c.ellipse(104, y - 12, eyes_r, eyes_r * 0.8, eye)
    c.ellipse(152, y - 12, eyes_r, eyes_r * 0.8, eye)
    if mouth:
        c.rect(100, y + 34, 156, y + 42, mouth)

def shoulders(c, col):
    c.ellipse(128, 272, 110, 70, col)

def granny(c):
    c.vgradient((60, 40, 50, 255), (20, 10, 15, 255))
    shoulders(c, (90, 70, 100, 255))
    c.ellipse(128, 70, 44, 30, (200, 200, 205, 255))      # bun
    c.ellipse(128, 118, 70, 50, (190, 190, 195, 255))     # hair
    face(c, (225, 200, 185, 255), mouth=(120, 40, 40, 255))
    for x in (104, 152):
        c.ellipse(x, 128, 17, 14, (40, 40, 40, 255)); c.ellipse(x, 128, 13, 10, (225, 220, 210, 255))
        c.ellipse(x, 128, 5, 5, (30, 10, 10, 255))

def balloon_clown(c):
    c.vgradient((30, 50, 40, 255), (5, 15, 10, 255))
    shoulders(c, (200, 200, 190, 255))
    c.ellipse(70, 100, 38, 42, (230, 90, 20, 255)); c.ellipse(186, 100, 38, 42, (230, 90, 20, 255))
    face(c, (240, 238, 230, 255), eye=(200, 150, 20, 255), eyes_r=10)
    c.ellipse(128, 150, 12, 12, (210, 20, 20, 255))
    c.poly([(96, 176), (160, 176), (128, 200)], (190, 20, 30, 255))
    c.rect(101, 100, 106, 126, (200, 30, 40, 255)); c.rect(150, 100, 155, 126, (200, 30, 40, 255))

def neighbour(c):
    c.vgradient((70, 60, 40, 255), (25, 20, 10, 255))
    shoulders(c, (60, 90, 140, 255))
    c.ellipse(128, 86, 66, 36, (70, 45, 25, 255))
    face(c, (235, 195, 160, 255))
    c.ellipse(128, 168, 40, 12, (60, 40, 20, 255))        # moustache
    c.ellipse(104, 118, 18, 5, (60, 40, 20, 255)); c.ellipse(152, 118, 18, 5, (60, 40, 20, 255))

def cyborg(c):
    c.vgradient((20, 25, 40, 255), (5, 5, 10, 255))
    shoulders(c, (80, 85, 95, 255))
    face(c, (150, 155, 165, 255), eye=(20, 20, 25, 255), mouth=(40, 40, 45, 255))
    c.ellipse(152, 128, 14, 12, (255, 30, 20, 255)); c.ellipse(152, 128, 6, 6, (255, 200, 180, 255))
    c.rect(66, 132, 190, 137, (90, 95, 105, 255)); c.rect(126, 64, 131, 110, (90, 95, 105, 255))

def teacher(c):
    c.vgradient((50, 20, 60, 255), (15, 5, 20, 255))
    shoulders(c, (120, 30, 60, 255))
    c.ellipse(128, 96, 74, 48, (40, 25, 20, 255))
    face(c, (230, 190, 170, 255), mouth=(170, 20, 60, 255))
    for x in (104, 152):
        c.ellipse(x, 128, 18, 12, (200, 40, 120, 255)); c.ellipse(x, 128, 14, 8, (235, 225, 225, 255))
        c.ellipse(x, 128, 5, 5, (30, 10, 10, 255))

def nun(c):
    c.vgradient((15, 15, 25, 255), (0, 0, 5, 255))
    shoulders(c, (20, 20, 22, 255))
    c.ellipse(128, 130, 92, 112, (22, 22, 26, 255))       # veil
    c.ellipse(128, 146, 66, 80, (235, 235, 235, 255))     # band
    face(c, (200, 200, 200, 255), eye=(250, 210, 40, 255), eyes_r=8, y=150)
    c.poly([(104, 186), (152, 186), (140, 200), (116, 200)], (40, 10, 10, 255))

def hat_clown(c):
    c.vgradient((50, 15, 15, 255), (10, 0, 0, 255))
    shoulders(c, (60, 30, 120, 255))
    face(c, (245, 245, 240, 255), eye=(10, 10, 10, 255), eyes_r=12)
    c.poly([(70, 82), (186, 82), (128, 8)], (40, 160, 60, 255))   # the hat
    c.ellipse(128, 10, 12, 12, (250, 220, 40, 255))
    c.rect(64, 78, 192, 90, (200, 30, 40, 255))
    c.poly([(92, 170), (164, 170), (150, 190), (106, 190)], (150, 0, 0, 255))

def hood(c):
    c.vgradient((25, 25, 30, 255), (5, 5, 8, 255))
    shoulders(c, (210, 210, 215, 255))
    c.ellipse(128, 132, 90, 104, (225, 225, 230, 255))    # hood
    c.ellipse(128, 146, 62, 76, (10, 10, 12, 255))
    face(c, (245, 245, 245, 255), eye=(0, 0, 0, 255), eyes_r=13, y=150)
    c.poly([(86, 176), (170, 176), (150, 196), (106, 196)], (140, 0, 0, 255))

def lock(c):
    c.ellipse(128, 96, 46, 52, (210, 210, 215, 255)); c.ellipse(128, 100, 30, 38, (0, 0, 0, 0))
    for y in range(60, 140):
        for x in range(98, 158):
            d = ((x - 128) / 30) ** 2 + ((y - 100) / 38) ** 2
            if d < 1: c.px[y * S + x] = [0, 0, 0, 0]
    c.rect(74, 112, 182, 206, (220, 180, 60, 255))
    c.ellipse(128, 150, 12, 12, (60, 40, 10, 255)); c.rect(123, 150, 133, 184, (60, 40, 10, 255))

ICONS = [("granny", granny), ("Pennywise", balloon_clown), ("hello_neighbor", neighbour), ("Cyborg", cyborg),
         ("scary_teacher", teacher), ("The_Nun", nun), ("Spooky_clown", hat_clown), ("Jeff_1", hood),
         ("lock", lock)]

if __name__ == "__main__":
    out = os.path.join(sys.argv[1], "_Duskwell", "SelectMurder")
    os.makedirs(out, exist_ok=True)
    for name, draw in ICONS:
        c = Canvas(S, S)
        draw(c)
        c.save(os.path.join(out, name + ".png"))
    print("icons:", len(ICONS))
