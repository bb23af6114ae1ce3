#!/usr/bin/env python3
"""Draws the trading and account screens' nine-sliced sprites: white rounded rectangles that templates
tint with a style colour. Deterministic and dependency-free (zlib PNG); run from the source root to
redraw assets/Resources/UI/Trading/ on purpose."""
import json
import math
import os
import struct
import zlib

OUT = "assets/Resources/UI/Trading"


def png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def rounded(name, size, radius, ring=0):
    """A white rounded square; with ring > 0 only its outline of that width."""
    px = []
    ss = 4  # supersampling per axis
    for y in range(size):
        for x in range(size):
            cover = 0
            for sy in range(ss):
                for sx in range(ss):
                    fx = x + (sx + 0.5) / ss
                    fy = y + (sy + 0.5) / ss
                    inside = inside_round(fx, fy, size, radius)
                    if ring and inside:
                        inside = not inside_round(fx - ring, fy - ring, size - 2 * ring, max(radius - ring, 0))
                    cover += inside
            a = round(255 * cover / (ss * ss))
            px += [255, 255, 255, a]
    png(os.path.join(OUT, name + ".png"), size, size, px)
    with open(os.path.join(OUT, name + ".png.json"), "w") as f:
        json.dump({"border": [radius, radius, radius, radius]}, f)
        f.write("\n")


def inside_round(x, y, size, r):
    if x < 0 or y < 0 or x > size or y > size:
        return False
    cx = min(max(x, r), size - r)
    cy = min(max(y, r), size - r)
    return math.hypot(x - cx, y - cy) <= r


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    rounded("card24", 64, 24)
    rounded("card16", 48, 16)
    rounded("ring16", 48, 16, ring=4)
    rounded("pill", 48, 24)
