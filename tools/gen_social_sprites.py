#!/usr/bin/env python3
"""Writes the sprites of the boss-event, rank, mail and notification screens
(assets/Resources/UI/Social/*.png): rounded cards and buttons drawn in white so templates tint them
with the style's colours (nine-sliced, their borders beside them), the podium's medals and blocks.
Deterministic: running it again writes the same bytes."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from gen_ui_sprites import circle, render, rgba, ring, rounded_rect, write_png  # noqa: E402

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Resources", "UI", "Social")
WHITE = rgba("#FFFFFF")

# name: (width, height, shapes, nine-slice border [left, bottom, right, top] or None)
SPRITES = {
    # Cards and rows: a 24-pixel corner at the reference size.
    "card": (64, 64, [(rounded_rect(0, 0, 64, 64, 24), WHITE)], [28, 28, 28, 28]),
    # Buttons and tabs: fully rounded ends.
    "pill": (96, 96, [(rounded_rect(0, 0, 96, 96, 48), WHITE)], [47, 47, 47, 47]),
    "dot": (24, 24, [(circle(12, 12, 11.5), WHITE)], None),
    "medal_1": (96, 96, [(circle(48, 48, 47), rgba("#F2B33D")), (ring(48, 48, 38, 42), rgba("#FFE08A"))], None),
    "medal_2": (96, 96, [(circle(48, 48, 47), rgba("#B8C2D1")), (ring(48, 48, 38, 42), rgba("#E6ECF5"))], None),
    "medal_3": (96, 96, [(circle(48, 48, 47), rgba("#C9824A")), (ring(48, 48, 38, 42), rgba("#EBB58A"))], None),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (w, h, shapes, border) in sorted(SPRITES.items()):
        write_png(os.path.join(OUT, name + ".png"), w, h, render(w, h, shapes))
        meta = os.path.join(OUT, name + ".png.json")
        if border:
            with open(meta, "w") as f:
                f.write(json.dumps({"border": border}) + "\n")
        elif os.path.exists(meta):
            os.remove(meta)


if __name__ == "__main__":
    main()
