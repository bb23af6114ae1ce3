#!/usr/bin/env python3
"""Writes the UI framework's sprites (assets/Resources/UI/Common/*.png): flat shapes and colours of our
own, drawn at four times their size and averaged down so edges are smooth. Deterministic: running it
again writes the same bytes."""
import json
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Resources", "UI", "Common")
SS = 4  # supersampling


def rgba(hex_colour, alpha=255):
    h = hex_colour.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), alpha)


def write_png(path, width, height, pixels):
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixels[y * width + x])
    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(width, height, shapes):
    """shapes: list of (inside(x, y) -> bool in unit pixel space, colour); later shapes paint over."""
    out = []
    for py in range(height):
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    colour = (0, 0, 0, 0)
                    for inside, c in shapes:
                        if inside(x, y):
                            colour = c
                    a = colour[3] / 255.0
                    acc[0] += colour[0] * a
                    acc[1] += colour[1] * a
                    acc[2] += colour[2] * a
                    acc[3] += a
            n = SS * SS
            alpha = acc[3] / n
            if alpha > 0:
                pix = (round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(alpha * 255))
            else:
                pix = (0, 0, 0, 0)
            out.append(bytes(pix))
    return out


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def line(x0, y0, x1, y1, w):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        px, py = x0 + t * dx, y0 + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= (w / 2) ** 2
    return inside


def any_of(*parts):
    return lambda x, y: any(p(x, y) for p in parts)


WHITE = rgba("#FFFFFF")
NAVY = rgba("#1B2A41")
BLUE = rgba("#2F7DE1")
GREY = rgba("#9AA3AD")
GOLD = rgba("#F5B700")
RED = rgba("#E0443A")
GREEN = rgba("#2FA85A")


def icon(fg, glyph):
    return [(circle(24, 24, 22), fg), (glyph, WHITE)]


SPRITES = {
    "white": (8, 8, [(rect(0, 0, 8, 8), WHITE)]),
    "mask": (8, 8, [(rect(0, 0, 8, 8), rgba("#000000"))]),
    "notch_bg": (8, 8, [(rect(0, 0, 8, 8), rgba("#0B1220"))]),
    "panel": (64, 64, [(rounded_rect(0, 0, 64, 64, 14), rgba("#C9D1DB")),
                       (rounded_rect(2, 2, 62, 62, 12), WHITE)]),
    "dialog_bg": (64, 64, [(rounded_rect(0, 0, 64, 64, 16), rgba("#24344F"))]),
    "topbar_bg": (16, 64, [(rect(0, 0, 16, 64), NAVY), (rect(0, 60, 16, 64), rgba("#3A5275"))]),
    "button_primary": (64, 32, [(rounded_rect(0, 0, 64, 32, 10), BLUE)]),
    "button_secondary": (64, 32, [(rounded_rect(0, 0, 64, 32, 10), GREY)]),
    "button_close": (32, 32, [(circle(16, 16, 15), rgba("#3A5275")),
                              (any_of(line(10, 10, 22, 22, 3), line(22, 10, 10, 22, 3)), WHITE)]),
    "icon_back": (32, 32, [(any_of(line(20, 6, 10, 16, 4), line(10, 16, 20, 26, 4)), WHITE)]),
    "arrow_left": (24, 32, [(polygon([(18, 4), (4, 16), (18, 28)]), WHITE)]),
    "arrow_right": (24, 32, [(polygon([(6, 4), (20, 16), (6, 28)]), WHITE)]),
    "icon_question": (32, 32, [(circle(16, 16, 15), BLUE), (ring(16, 12, 4, 7), WHITE), (rect(13, 12, 16, 18), BLUE),
                               (rect(14.5, 17, 17.5, 21), WHITE), (circle(16, 25, 2), WHITE)]),
    "progress_bg": (64, 16, [(rounded_rect(0, 0, 64, 16, 8), rgba("#33435C"))]),
    "progress_fill": (64, 16, [(rounded_rect(0, 0, 64, 16, 8), GOLD)]),
    "tip_bg": (64, 64, [(rounded_rect(0, 0, 64, 64, 12), rgba("#4A4A4A")),
                        (rounded_rect(2, 2, 62, 62, 10), rgba("#FFF6D8"))]),
    "center_tip_bg": (64, 32, [(rounded_rect(0, 0, 64, 32, 14), rgba("#000000", 200))]),
    "red_point": (16, 16, [(circle(8, 8, 7.5), RED)]),
    "menu_selected": (48, 8, [(rounded_rect(0, 0, 48, 8, 4), GOLD)]),
    "menu_home": (48, 48, icon(rgba("#3E7BC4"), any_of(polygon([(24, 10), (38, 24), (10, 24)]),
                                                         rect(15, 24, 33, 37)))),
    "menu_stock": (48, 48, icon(rgba("#C4533E"), any_of(rect(12, 26, 17, 36), rect(21, 18, 26, 36),
                                                          rect(30, 12, 35, 36)))),
    "menu_select": (48, 48, icon(rgba("#C49A3E"), polygon(
        [(24 + 13 * math.sin(i * math.pi / 5) * (1 if i % 2 == 0 else 0.45),
          25 - 13 * math.cos(i * math.pi / 5) * (1 if i % 2 == 0 else 0.45)) for i in range(10)]))),
    "menu_rank": (48, 48, icon(rgba("#7A3EC4"), any_of(rect(11, 26, 19, 36), rect(20, 16, 28, 36),
                                                         rect(29, 22, 37, 36)))),
    "menu_forum": (48, 48, icon(rgba("#3EA4C4"), any_of(rounded_rect(11, 12, 37, 30, 5),
                                                          polygon([(16, 29), (24, 29), (15, 37)])))),
    "menu_simulate": (48, 48, icon(rgba("#3EC46A"), any_of(polygon([(24, 10), (36, 24), (12, 24)]),
                                                             rect(20, 23, 28, 37)))),
    "tab_normal": (64, 32, [(rounded_rect(0, 0, 64, 32, 8), rgba("#D8DEE6"))]),
    "tab_selected": (64, 32, [(rounded_rect(0, 0, 64, 32, 8), BLUE)]),
    "tab_lock": (64, 32, [(rounded_rect(0, 0, 64, 32, 8), rgba("#6B7280", 220))]),
    "icon_lock": (24, 24, [(ring(12, 10, 4, 6.5), WHITE), (rounded_rect(5, 11, 19, 21, 2), WHITE)]),
    "icon_cash": (32, 32, [(circle(16, 16, 15), GOLD), (ring(16, 16, 10, 12), rgba("#D99A00"))]),
    "button_recharge": (32, 32, [(circle(16, 16, 15), GREEN), (any_of(rect(14, 8, 18, 24), rect(8, 14, 24, 18)), WHITE)]),
    "loading_bg": (8, 8, [(rect(0, 0, 8, 8), rgba("#101A2C"))]),
}


# Nine-slice borders [left, bottom, right, top] of the sprites drawn stretched: their rounded corners
# (and the top bar's edge line) keep their size.
BORDERS = {
    "panel": [16, 16, 16, 16],
    "dialog_bg": [18, 18, 18, 18],
    "topbar_bg": [0, 0, 0, 4],
    "button_primary": [12, 12, 12, 12],
    "button_secondary": [12, 12, 12, 12],
    "progress_bg": [8, 8, 8, 8],
    "progress_fill": [8, 8, 8, 8],
    "tip_bg": [14, 14, 14, 14],
    "center_tip_bg": [15, 15, 15, 15],
    "menu_selected": [4, 0, 4, 0],
    "tab_normal": [10, 10, 10, 10],
    "tab_selected": [10, 10, 10, 10],
    "tab_lock": [10, 10, 10, 10],
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (w, h, shapes) in sorted(SPRITES.items()):
        # Rows are written top first; shapes are given with y growing downwards.
        write_png(os.path.join(OUT, name + ".png"), w, h, render(w, h, shapes))
    for name, border in sorted(BORDERS.items()):
        with open(os.path.join(OUT, name + ".png.json"), "w") as f:
            f.write(json.dumps({"border": border}) + "\n")


if __name__ == "__main__":
    main()
