#!/usr/bin/python3
"""Draws the hub family's art: the four avatars (each a distinct character: the office worker, the
student, the veteran, the day trader) and the white shapes the templates tint with style colours (a
rounded card, a circle, a ring). Deterministic: running it again writes the same pictures.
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


if __name__ == "__main__":
    shapes()
    avatars()
