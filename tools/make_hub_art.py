#!/usr/bin/python3
"""Draws the hub family's art: the four avatars (each a distinct character: the office worker, the
student, the veteran, the day trader), the shop goods' icons, the tutorial pictures (the golden picture
of the screen a step is about, with call-outs) and the white shapes the templates tint with style
colours (a rounded card, a circle, a ring). Deterministic: running it again writes the same pictures.
Needs python3-pil; the PNGs are committed, so the build does not."""
import json
import os

from PIL import Image, ImageDraw

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets", "Resources", "UI")
SS = 4  # drawn at four times the size, then reduced: smooth edges


def canvas(size):
    return Image.new("RGBA", (size * SS, size * SS), (0, 0, 0, 0))


def save(img, size, path, border=None):
    img = img.resize((size, size), Image.LANCZOS)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, optimize=True)
    if border is not None:
        with open(path + ".json", "w") as f:
            json.dump({"border": border}, f)
            f.write("\n")


def s(v):
    return int(round(v * SS))


def shapes():
    hub = os.path.join(ROOT, "Hub")
    # A card with a 24 px corner, nine-sliced: the corners stay round at any size.
    img = canvas(96)
    ImageDraw.Draw(img).rounded_rectangle([0, 0, s(96) - 1, s(96) - 1], radius=s(24), fill="white")
    save(img, 96, os.path.join(hub, "card.png"), [32, 32, 32, 32])
    img = canvas(128)
    ImageDraw.Draw(img).ellipse([0, 0, s(128) - 1, s(128) - 1], fill="white")
    save(img, 128, os.path.join(hub, "circle.png"))
    img = canvas(128)
    ImageDraw.Draw(img).ellipse([s(4), s(4), s(124), s(124)], outline="white", width=s(8))
    save(img, 128, os.path.join(hub, "ring.png"))


def face(d, cx, cy, r, skin, eye="#2B2B2B", smile=True):
    d.ellipse([s(cx - r), s(cy - r), s(cx + r), s(cy + r)], fill=skin)
    for dx in (-r * 0.38, r * 0.38):
        d.ellipse([s(cx + dx - 9), s(cy - 14), s(cx + dx + 9), s(cy + 6)], fill=eye)
        d.ellipse([s(cx + dx - 3), s(cy - 10), s(cx + dx + 2), s(cy - 5)], fill="white")
    d.ellipse([s(cx - r * 0.62 - 14), s(cy + 14), s(cx - r * 0.62 + 14), s(cy + 30)], fill="#F4A7A0")
    d.ellipse([s(cx + r * 0.62 - 14), s(cy + 14), s(cx + r * 0.62 + 14), s(cy + 30)], fill="#F4A7A0")
    if smile:
        d.arc([s(cx - 30), s(cy + 8), s(cx + 30), s(cy + 52)], 20, 160, fill="#7A3B2E", width=s(6))


def body(d, colour, collar=None):
    d.rounded_rectangle([s(96), s(360), s(416), s(560)], radius=s(110), fill=colour)
    if collar:
        d.polygon([(s(206), s(362)), (s(256), s(430)), (s(306), s(362))], fill=collar)


def background(d, colour):
    d.ellipse([s(16), s(16), s(496), s(496)], fill=colour)


def avatar0(d):  # the office worker: short dark hair, glasses, tie
    background(d, "#2E5AAC")
    body(d, "#3A3F4B", "white")
    d.polygon([(s(246), s(380)), (s(266), s(380)), (s(276), s(470)), (s(256), s(495)), (s(236), s(470))], fill="#D64545")
    d.rectangle([s(226), s(300), s(286), s(370)], fill="#F2C9A0")
    face(d, 256, 230, 110, "#F2C9A0")
    d.chord([s(140), s(110), s(372), s(270)], 180, 360, fill="#1E1E24")
    for x in (214, 298):
        d.ellipse([s(x - 30), s(200), s(x + 30), s(250)], outline="#1E1E24", width=s(6))
    d.line([s(244), s(222), s(268), s(222)], fill="#1E1E24", width=s(6))


def avatar1(d):  # the student: long brown hair with a bow, a striped shirt
    background(d, "#C2478A")
    d.rounded_rectangle([s(132), s(150), s(380), s(400)], radius=s(90), fill="#6B3E26")
    body(d, "#F7F1E3")
    for y in (400, 440, 480):
        d.rectangle([s(110), s(y), s(402), s(y + 14)], fill="#4C8DFF")
    d.rectangle([s(226), s(300), s(286), s(370)], fill="#F7D7B5")
    face(d, 256, 232, 106, "#F7D7B5")
    d.chord([s(146), s(116), s(366), s(276)], 180, 360, fill="#6B3E26")
    d.polygon([(s(330), s(120)), (s(390), s(90)), (s(390), s(160))], fill="#FF6FA5")
    d.polygon([(s(330), s(120)), (s(270), s(90)), (s(270), s(160))], fill="#FF6FA5")
    d.ellipse([s(316), s(106), s(344), s(134)], fill="#E0457F")


def avatar2(d):  # the veteran: grey hair, moustache, a brown jacket
    background(d, "#3F7F5F")
    body(d, "#7A5230", "#E8E0D0")
    d.rectangle([s(226), s(300), s(286), s(370)], fill="#E8B98F")
    face(d, 256, 232, 110, "#E8B98F", smile=False)
    d.chord([s(140), s(108), s(372), s(250)], 180, 360, fill="#BFC3C9")
    d.ellipse([s(132), s(180), s(170), s(250)], fill="#BFC3C9")
    d.ellipse([s(342), s(180), s(380), s(250)], fill="#BFC3C9")
    d.chord([s(200), s(258), s(312), s(310)], 180, 360, fill="#9AA0A8")
    d.arc([s(226), s(286), s(286), s(316)], 20, 160, fill="#7A3B2E", width=s(5))
    for x in (214, 298):
        d.line([s(x - 26), s(178), s(x + 26), s(186)], fill="#9AA0A8", width=s(8))


def avatar3(d):  # the day trader: orange bob, a headset, a black hoodie
    background(d, "#D9822B")
    body(d, "#22252E")
    d.rectangle([s(226), s(300), s(286), s(370)], fill="#F5CFA8")
    face(d, 256, 234, 106, "#F5CFA8")
    d.chord([s(138), s(112), s(374), s(300)], 180, 360, fill="#E8590C")
    d.rectangle([s(138), s(206), s(170), s(290)], fill="#E8590C")
    d.rectangle([s(342), s(206), s(374), s(290)], fill="#E8590C")
    d.arc([s(128), s(100), s(384), s(330)], 190, 350, fill="#101216", width=s(12))
    d.rounded_rectangle([s(112), s(206), s(148), s(276)], radius=s(14), fill="#101216")
    d.rounded_rectangle([s(364), s(206), s(400), s(276)], radius=s(14), fill="#101216")
    d.line([s(130), s(270), s(200), s(320)], fill="#101216", width=s(6))
    d.ellipse([s(192), s(312), s(212), s(332)], fill="#FF4D4F")


def avatars():
    for i, draw in enumerate([avatar0, avatar1, avatar2, avatar3]):
        img = canvas(512)
        draw(ImageDraw.Draw(img))
        # Everything inside the round frame, the body's bottom edge included.
        mask = Image.new("L", img.size, 0)
        ImageDraw.Draw(mask).ellipse([s(16), s(16), s(496), s(496)], fill=255)
        clipped = Image.new("RGBA", img.size, (0, 0, 0, 0))
        clipped.paste(img, (0, 0), mask)
        img = clipped
        save(img, 512, os.path.join(ROOT, "Avatar", "Avatar_%d.png" % i))


# ---- Shop goods ---------------------------------------------------------------------------------------------

GOLD, GOLD_DARK, GOLD_LIGHT = "#F2B33D", "#B87A14", "#FFD98A"
BLUE, BLUE_DARK = "#4C8DFF", "#2456B8"


def coin(d, cx, cy, r):
    d.ellipse([s(cx - r), s(cy - r * 0.42 + 10), s(cx + r), s(cy + r * 0.42 + 10)], fill=GOLD_DARK)
    d.rectangle([s(cx - r), s(cy), s(cx + r), s(cy + 10)], fill=GOLD_DARK)
    d.ellipse([s(cx - r), s(cy - r * 0.42), s(cx + r), s(cy + r * 0.42)], fill=GOLD)
    d.ellipse([s(cx - r * 0.6), s(cy - r * 0.25), s(cx + r * 0.6), s(cy + r * 0.25)], outline=GOLD_LIGHT,
              width=s(4))


def coin_stack(d, cx, base, r, count):
    for i in range(count):
        coin(d, cx, base - i * 18, r)


def bag(d, cx, cy, w, h):
    d.rounded_rectangle([s(cx - w / 2), s(cy - h / 2), s(cx + w / 2), s(cy + h / 2)], radius=s(w * 0.4),
                        fill="#C98A1E")
    d.polygon([(s(cx - 30), s(cy - h / 2 + 6)), (s(cx - 46), s(cy - h / 2 - 40)), (s(cx + 46), s(cy - h / 2 - 40)),
               (s(cx + 30), s(cy - h / 2 + 6))], fill="#B07615")
    d.rectangle([s(cx - 36), s(cy - h / 2 - 4), s(cx + 36), s(cy - h / 2 + 10)], fill="#7A4E0C")
    d.ellipse([s(cx - 34), s(cy - 20), s(cx + 34), s(cy + 48)], fill=GOLD)
    d.line([s(cx), s(cy - 6), s(cx), s(cy + 34)], fill=GOLD_DARK, width=s(8))


def chest(d):
    d.rounded_rectangle([s(48), s(120), s(208), s(210)], radius=s(14), fill="#8A5A2B")
    d.pieslice([s(48), s(56), s(208), s(184)], 180, 360, fill="#A0692F")
    d.rectangle([s(48), s(114), s(208), s(128)], fill="#6B4320")
    for x in (88, 128, 168):
        coin(d, x, 112, 26)
    d.rectangle([s(116), s(120), s(140), s(156)], fill=GOLD)


def eye(d, cx, cy, w, colour=BLUE):
    # An almond: the lens between two parabolas, a white of the eye, a blue iris and a highlight.
    h = w * 0.36
    top = [(cx + t * w / 2, cy - h * (1 - t * t)) for t in [i / 20 - 1 for i in range(41)]]
    low = [(x, 2 * cy - y) for x, y in reversed(top)]
    d.polygon([(s(x), s(y)) for x, y in top + low], fill=colour)
    inner = [(cx + (x - cx) * 0.82, cy + (y - cy) * 0.72) for x, y in top + low]
    d.polygon([(s(x), s(y)) for x, y in inner], fill="white")
    r = h * 0.62
    d.ellipse([s(cx - r), s(cy - r), s(cx + r), s(cy + r)], fill=BLUE_DARK)
    d.ellipse([s(cx - r * 0.45), s(cy - r * 0.45), s(cx + r * 0.45), s(cy + r * 0.45)], fill="#0F1420")
    d.ellipse([s(cx - r * 0.2 - 10), s(cy - r * 0.5), s(cx - r * 0.2 + 4), s(cy - r * 0.5 + 14)], fill="white")


def shop_icons():
    folder = os.path.join(ROOT, "RechargeUI", "Icon")
    makers = {
        "Icon_Cash_1": lambda d: coin_stack(d, 128, 168, 58, 2),
        "Icon_Cash_2": lambda d: (coin_stack(d, 92, 176, 46, 3), coin_stack(d, 164, 176, 46, 4)),
        "Icon_Cash_3": lambda d: (bag(d, 128, 150, 150, 140)),
        "Icon_Cash_4": chest,
        "Icon_Peek_1": lambda d: eye(d, 128, 128, 180),
        "Icon_Peek_2": lambda d: (eye(d, 128, 84, 170, "#3A6FD1"), eye(d, 128, 172, 170)),
        "Icon_Peek_3": lambda d: (eye(d, 128, 60, 150, "#2F5DB5"), eye(d, 128, 128, 150, "#3A6FD1"),
                                  eye(d, 128, 196, 150)),
    }
    for name, draw in makers.items():
        img = canvas(256)
        draw(ImageDraw.Draw(img))
        save(img, 256, os.path.join(folder, name + ".png"))


# ---- Tutorial pictures: the screen the step is about, as the player sees it, with a call-out ---------------

SHOTS = os.path.join(os.path.dirname(__file__), "..", "tests", "screens")
# Per picture: the screen's golden picture (540 x 960, the headless renderer's frame at half the reference
# size), the top of the 4:3 crop, and the parts to point at (boxes in the golden's pixels; the tap marker
# goes on the last).
PICTURES = {
    # Welcome: where an order is placed.
    "Tutorial_Simulate_1": ("trading/golden/simulate_quote.png", 555, [(182, 876, 516, 936)]),
    # A stock code brings its quote and the five best prices.
    "Tutorial_Simulate_2": ("trading/golden/simulate_quote.png", 115, [(24, 127, 516, 187), (24, 195, 516, 430)]),
    # The kind of trade, then buy or sell.
    "Tutorial_Simulate_3": ("trading/golden/simulate_quote.png", 515, [(24, 536, 516, 596), (24, 672, 516, 732)]),
    # Orders, deals and profits, one button each.
    "Tutorial_Account_1": ("account/golden/account_summary.png", 400, [(24, 585, 516, 781)]),
    # An order's price change, reduction or deletion.
    "Tutorial_Account_2": ("account/golden/account_modify.png", 150, [(48, 248, 492, 308)]),
    # The return and assets boards.
    "Tutorial_Rank_1": ("social/golden/rank_filled.png", 115, [(26, 127, 514, 187)]),
    # The forum and its stock-tag board.
    "Tutorial_Forum_1": ("web/golden/forum_tag_rank.png", 0, [(150, 130, 390, 178), (410, 8, 530, 56)]),
}
CROP_W, CROP_H = 540, 405
OUT_W, OUT_H = 864, 648


def tutorial_picture(shot_path, top, boxes):
    shot = Image.open(os.path.join(SHOTS, shot_path)).convert("RGBA")
    base = shot.crop((0, top, CROP_W, top + CROP_H)).resize((OUT_W, OUT_H), Image.LANCZOS)
    scale = OUT_W / CROP_W
    boxes = [[(x0) * scale, (y0 - top) * scale, (x1) * scale, (y1 - top) * scale] for x0, y0, x1, y1 in boxes]
    # Everything but the parts pointed at is dimmed; each part gets a ring, the last a tap marker.
    hole = Image.new("L", base.size, 255)
    for box in boxes:
        ImageDraw.Draw(hole).rounded_rectangle(box, radius=20, fill=0)
    dim = Image.composite(Image.new("RGBA", base.size, (0, 0, 0, 150)), Image.new("RGBA", base.size, (0, 0, 0, 0)),
                          hole)
    img = Image.alpha_composite(base, dim)
    big = img.resize((OUT_W * SS, OUT_H * SS), Image.LANCZOS)
    d = ImageDraw.Draw(big)
    for box in boxes:
        d.rounded_rectangle([s(box[0] - 8), s(box[1] - 8), s(box[2] + 8), s(box[3] + 8)], radius=s(28),
                            outline=GOLD, width=s(8))
    x1, y1 = boxes[-1][2], boxes[-1][3]
    cx, cy = min(x1 - 4, OUT_W - 36), min(y1 - 4, OUT_H - 36)  # on the corner: the caption stays readable
    d.ellipse([s(cx - 30), s(cy - 30), s(cx + 30), s(cy + 30)], fill=GOLD, outline="white", width=s(6))
    return big.resize((OUT_W, OUT_H), Image.LANCZOS)


def tutorial_pictures():
    for name, (shot, top, boxes) in PICTURES.items():
        tutorial_picture(shot, top, boxes).save(os.path.join(ROOT, "TutorialUI", name + ".png"), optimize=True)


if __name__ == "__main__":
    shapes()
    avatars()
    shop_icons()
    tutorial_pictures()
