# Writes a 16x24 arrow pointer (white with a black edge) as PPM + alpha PGM for pnmcomp.
import sys
W, H = 16, 24
rows = []
for y in range(H):
    row = []
    for x in range(W):
        inside = x <= y * 0.62 and y < 20 - max(0, x - 6) * 0.0 and x < W
        tip = y < 17 and x <= y * 0.62
        tail = 12 <= y < 24 and 4 <= x <= 7 + (y - 12) * 0.25 and x >= 3 + (y - 12) * 0.3
        row.append(tip or tail)
    rows.append(row)
def px(x, y): return 0 <= x < W and 0 <= y < H and rows[y][x]
color = bytearray(); alpha = bytearray()
for y in range(H):
    for x in range(W):
        on = px(x, y)
        edge = on and not all(px(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        c = 0 if edge else 255
        color += bytes([c, c, c]); alpha += bytes([255 if on else 0])
open(sys.argv[1], "wb").write(b"P6\n%d %d\n255\n" % (W, H) + bytes(color))
open(sys.argv[2], "wb").write(b"P5\n%d %d\n255\n" % (W, H) + bytes(alpha))
