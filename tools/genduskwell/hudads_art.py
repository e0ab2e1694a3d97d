# Pictures of the HUD counters, the hint button and the house advertisements.
#   python3 hudads_art.py <content folder>
import math, os, sys
from png import Canvas

def coins(c):
    for i, (x, y) in enumerate([(84, 176), (172, 176), (128, 150)]):
        for k in range(5 - i):
            c.ellipse(x, y - k * 14, 46, 18, (150, 100, 10, 255))
            c.ellipse(x, y - k * 14 - 4, 46, 18, (245, 195, 40, 255))
        c.ellipse(x, y - (4 - i) * 14 - 4, 30, 10, (255, 225, 110, 255))

def water(c):
    c.poly([(128, 30), (196, 150), (60, 150)], (40, 140, 235, 255))
    c.ellipse(128, 160, 70, 66, (40, 140, 235, 255))
    c.ellipse(104, 150, 16, 28, (190, 230, 255, 220))

def food(c):
    c.ellipse(150, 110, 70, 62, (180, 95, 40, 255))   # drumstick meat
    c.ellipse(140, 100, 52, 42, (215, 130, 60, 255))
    c.poly([(96, 150), (112, 164), (60, 216), (46, 202)], (240, 232, 215, 255))
    c.ellipse(48, 220, 16, 16, (240, 232, 215, 255)); c.ellipse(36, 206, 16, 16, (240, 232, 215, 255))

def heart(c):
    c.ellipse(92, 100, 52, 52, (210, 30, 40, 255)); c.ellipse(164, 100, 52, 52, (210, 30, 40, 255))
    c.poly([(42, 118), (214, 118), (128, 222)], (210, 30, 40, 255))
    c.ellipse(84, 88, 14, 18, (255, 150, 150, 200))

def hint(c):
    c.ellipse(128, 128, 120, 120, (30, 28, 40, 230))
    c.ellipse(128, 104, 56, 58, (255, 220, 90, 255))    # bulb
    c.rect(102, 150, 154, 184, (200, 200, 210, 255))
    c.rect(108, 188, 148, 198, (160, 160, 170, 255))
    for a in range(0, 360, 45):
        r = math.radians(a)
        c.ellipse(128 + math.cos(r) * 88, 104 + math.sin(r) * 88, 7, 7, (255, 235, 140, 255))

def hotel_poster(c, w, h, glow):
    c.vgradient((18, 12, 30, 255), (4, 2, 8, 255))
    c.ellipse(w * 0.78, h * 0.2, h * 0.12, h * 0.12, (230, 230, 210, 255))   # moon
    bx0, bx1, by0 = w * 0.3, w * 0.7, h * 0.28
    c.rect(bx0, by0, bx1, h, (28, 22, 30, 255))                            # hotel block
    c.poly([(bx0 - 20, by0), (bx1 + 20, by0), (w * 0.5, by0 - h * 0.12)], (36, 26, 34, 255))
    for row in range(5):
        for col in range(6):
            x = bx0 + 26 + col * (bx1 - bx0 - 52) / 5.5
            y = by0 + 30 + row * (h - by0 - 80) / 5
            lit = (row * 7 + col * 3) % 5 == 0
            c.rect(x, y, x + 28, y + 22, glow if lit else (12, 10, 14, 255))
    c.rect(w * 0.46, h - 90, w * 0.54, h, (120, 40, 30, 255))             # door

def banner(c, w, h):
    c.vgradient((60, 20, 30, 255), (20, 6, 10, 255))
    for i in range(6):
        c.rect(12 + i * 22, 10, 28 + i * 22, h - 10, (255, 200, 90, 255) if i % 2 else (40, 30, 40, 255))

def main():
    root = sys.argv[1]
    def out(p, size, draw):
        c = Canvas(*size); draw(c)
        path = os.path.join(root, p); os.makedirs(os.path.dirname(path), exist_ok=True); c.save(path)
    out("Textures/UI/coins.png", (256, 256), coins)
    out("Textures/UI/water.png", (256, 256), water)
    out("Textures/UI/food.png", (256, 256), food)
    out("Textures/UI/heart.png", (256, 256), heart)
    out("Textures/UI/hint.png", (256, 256), hint)
    out("Ads/House/poster.png", (640, 360), lambda c: hotel_poster(c, 640, 360, (255, 190, 90, 255)))
    out("Ads/House/banner.png", (640, 100), lambda c: banner(c, 640, 100))
    print("hud and ad pictures written")

main()
