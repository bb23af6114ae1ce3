#!/usr/bin/python3
"""Writes the screen templates of the hub family (assets/Resources/Prefabs/UI/<Screen>.json) from the
compact layouts below, on the 1080 x 1920 reference canvas: dark theme colours by style token, type sizes
of the house rules, touch targets of at least 120 x 120, icons from the Material icon font.
Deterministic; run it after changing a layout, then redraw the golden pictures on purpose."""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Resources", "Prefabs", "UI")
FONT = "Fonts/LabelFont"
ICONS = "Fonts/IconFont"
CARD = "UI/Hub/card"
CIRCLE = "UI/Hub/circle"
ICON = {"mail": 0xE158, "notifications": 0xE7F4, "settings": 0xE8B8, "cart": 0xE8CC, "forum": 0xE0BF,
        "leaderboard": 0xF20C, "campaign": 0xEF49, "add": 0xE145, "cash": 0xE263, "peek": 0xE8F4,
        "chart": 0xE6E1, "star": 0xE838, "wallet": 0xE850, "trophy": 0xEA23, "logout": 0xE9BA,
        "phone": 0xE325, "swap": 0xE8D4, "person": 0xE7FD, "check": 0xE5CA, "edit": 0xE3C9, "sms": 0xE625,
        "timer": 0xE425, "close": 0xE5CD, "back": 0xE5C4, "trending": 0xE8E5, "vote": 0xE175}


def rect(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(0, 0), pivot=None):
    r = {"anchorMin": list(amin), "anchorMax": list(amax or amin), "anchoredPosition": list(pos),
         "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


FULL = rect((0, 0), (1, 1))


def node(name, r, components=(), children=(), active=True):
    n = {"name": name, "rect": r}
    if not active:
        n["active"] = False
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def top(x, y, w, h, name, components=(), children=(), active=True):
    """A box placed from the canvas's top left: x, y of its top-left corner."""
    return node(name, rect((0, 1), (0, 1), (x, -y), (w, h), (0, 1)), components, children, active)


def image(sprite=CARD, color="@surface", sliced=True, raycast=False):
    c = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}
    if sliced and sprite == CARD:
        # "type" names the component, so the image's own type goes through the alias that reads it.
        c["type"] = "HubImage"
        c["imageType"] = "Sliced"
    return c


def text(size=40, color="@text", align="MiddleCenter", bold=False, tid=None, value=None, best_fit=False,
         wrap=False, font=FONT):
    # Boxes are sized for their text; a line a little taller than its box still draws.
    c = {"type": "TableText", "font": font, "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False, "verticalOverflow": "Overflow"}
    if bold:
        c["fontStyle"] = "Bold"
    if tid:
        c["textTableID"] = tid
    if value is not None:
        c["text"] = value
    if best_fit:
        c.update({"resizeTextForBestFit": True, "resizeTextMinSize": 28, "resizeTextMaxSize": size})
    if wrap:
        c["horizontalOverflow"] = "Wrap"
    return c


def icon(name, size=64, color="@text"):
    return {"type": "Label", "font": ICONS, "fontSize": size, "alignment": "MiddleCenter", "color": color,
            "raycastTarget": False, "text": chr(ICON[name])}


def label(name, r, **kw):
    return node(name, r, [text(**kw)])


def button(name, r, fill="@raised", children=(), active=True, sprite=CARD):
    return node(name, r, [image(sprite, fill, raycast=True), {"type": "Button", "transition": "ColorTint"}],
                children, active)


def caption_button(name, r, tid, fill="@accent", color="@background", size=44):
    return button(name, r, fill, [label("Caption", FULL, size=size, color=color, bold=True, tid=tid)])


def icon_button(name, r, icon_name, fill="@raised", color="@text", size=64, extra=()):
    return button(name, r, fill, [node("Icon", FULL, [icon(icon_name, size, color)])] + list(extra))


def red_point(name, x, y):
    return node(name, rect((1, 1), (1, 1), (x, y), (32, 32)), [image(CIRCLE, "@rise", False)], active=False)


def screen(name, script, children, fade=True, eject=False, background="@background"):
    comps = [{"type": "CanvasGroup"}]
    if fade:
        comps.append({"type": "TweenAnimation", "id": "UIFadeIn", "animationType": "Fade", "duration": 0.2,
                      "endValueFloat": 0, "isFrom": True, "autoPlay": False, "isIndependentUpdate": True,
                      "easeType": "OutQuad"})
    if eject:
        comps.append({"type": "TweenAnimation", "id": "EjectUI", "animationType": "Fade", "duration": 0.1,
                      "endValueFloat": 0, "autoPlay": False, "isIndependentUpdate": True})
    comps.append({"type": "TweenAnimationManager", "includeChild": True})
    comps.append(script)
    kids = []
    if background:
        kids.append(node("Background", FULL, [image("UI/Common/white", background, False, True)]))
    return node(name, FULL, comps, kids + list(children))


def ref(path, kind=None):
    r = {"$ref": path}
    if kind:
        r["type"] = kind
    return r


def write(tree):
    with open(os.path.join(OUT, tree["name"] + ".json"), "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---- Login -------------------------------------------------------------------------------------------------

def login():
    return screen("LoginUI", {"type": "LoginUI", "loginBtn": ref("LoginBtn")}, [
        node("Logo", rect((0.5, 1), (0.5, 1), (0, -420), (320, 320)), [image(CIRCLE, "@surface", False)],
             [node("Icon", FULL, [icon("trending", 200, "@rise")])]),
        label("Title", rect((0.5, 1), (0.5, 1), (0, -700), (900, 108)), size=72, bold=True, tid="UI_Login_Title"),
        label("Subtitle", rect((0.5, 1), (0.5, 1), (0, -790), (900, 60)), size=40, color="@textSecondary",
              tid="UI_Login_Subtitle"),
        caption_button("LoginBtn", rect((0.5, 0), (0.5, 0), (0, 360), (640, 136)), "UI_Login_Start"),
        label("Notice", rect((0.5, 0), (0.5, 0), (0, 200), (960, 60)), size=30, color="@textSecondary",
              tid="UI_Login_Notice"),
    ])


def eula():
    return screen("EULAUI", {"type": "EULAUI", "title": ref("Title"), "confirmBtn": ref("ConfirmBtn"),
                             "quitBtn": ref("QuitBtn"), "contentGO": ref("Content")}, [
        label("Title", rect((0.5, 1), (0.5, 1), (0, -110), (900, 80)), size=52, bold=True),
        node("Content", rect((0, 0), (1, 1), (0, 60), (-96, -520)), [image(CARD, "@surface")], [
            node("Summary", rect((0, 0), (1, 1), (0, 0), (-96, -96)),
                 [text(40, "@text", "UpperLeft", tid="UI_EULA_Summary", wrap=True)]),
        ]),
        caption_button("QuitBtn", rect((0.5, 0), (0.5, 0), (-252, 150), (456, 136)), "UI_EULA_Quit",
                       fill="@raised", color="@text"),
        caption_button("ConfirmBtn", rect((0.5, 0), (0.5, 0), (252, 150), (456, 136)), "UI_EULA_Confirm"),
    ])


def role_buttons(count, prefix="Roles", y=-1030, highlight=False):
    buttons = []
    size, gap = 216, 24
    x0 = -(count * size + (count - 1) * gap) / 2 + size / 2
    for i in range(count):
        kids = [node("Portrait", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (184, 184)),
                     [{"type": "Image", "sprite": "UI/Avatar/Avatar_%d" % i, "raycastTarget": False}]),
                node("Selected", FULL, [image("UI/Hub/ring", "@accent", False)], active=False)]
        if highlight:
            kids.append(node("Current", rect((1, 1), (1, 1), (-20, -20), (56, 56)),
                             [image(CIRCLE, "@link", False)], [node("Icon", FULL, [icon("check", 40)])],
                             active=False))
        buttons.append(node("Role%d" % i, rect((0.5, 1), (0.5, 1), (x0 + i * (size + gap), y), (size, size)),
                            [image(CIRCLE, "@raised", False, True), {"type": "Button", "transition": "ColorTint"},
                             dict({"type": "RoleBurron", "selectedFX": ref("%s/Role%d/Selected" % (prefix, i))},
                                  **({"highlightFX": ref("%s/Role%d/Current" % (prefix, i))} if highlight else {}))], kids))
    return node(prefix, FULL, [], buttons)


def create_role():
    n = 4
    return screen("CreateRoleUI", {
        "type": "CreateRoleUI", "roleCount": n,
        "btnList": [ref("Roles/Role%d" % i, "RoleBurron") for i in range(n)],
        "registerBtn": ref("RegisterBtn"), "name": ref("Card/Name"), "description": ref("Card/Description"),
        "avatar": ref("Avatar", "Image"), "inputFieldIcon": ref("NameField/Icon", "Image"),
        "inputField": ref("NameField", "InputField")}, [
        label("Title", rect((0.5, 1), (0.5, 1), (0, -110), (900, 80)), size=52, bold=True, tid="UI_CreateRole_Title"),
        node("Avatar", rect((0.5, 1), (0.5, 1), (0, -480), (560, 560)),
             [{"type": "Image", "sprite": "UI/Avatar/Avatar_0", "raycastTarget": False}]),
        node("Card", rect((0.5, 1), (0.5, 1), (0, -1330), (984, 300)), [image(CARD, "@surface")], [
            label("Name", rect((0, 1), (1, 1), (0, -60), (-96, 64)), size=44, bold=True, color="@accent"),
            node("Description", rect((0, 0), (1, 1), (0, -40), (-96, -140)),
                 [text(40, "@text", "UpperCenter", wrap=True)]),
        ]),
        role_buttons(n),
        node("NameField", rect((0.5, 0), (0.5, 0), (0, 370), (984, 136)),
             [image(CARD, "@raised", raycast=True),
              {"type": "InputField", "textComponent": ref("NameField/Text", "Label"),
               "placeholder": ref("NameField/Placeholder", "Label")}], [
            node("Icon", rect((0, 0.5), (0, 0.5), (80, 0), (72, 72)), [
                {"type": "Image", "sprite": "UI/Common/white", "color": "#00000000", "raycastTarget": False}],
                 [node("Glyph", FULL, [icon("edit", 56, "@textSecondary")])]),
            node("Placeholder", rect((0, 0), (1, 1), (40, 0), (-240, 0)),
                 [text(40, "@textSecondary", "MiddleLeft", tid="UI_CreateRole_NameHint")]),
            node("Text", rect((0, 0), (1, 1), (40, 0), (-240, 0)), [text(40, "@text", "MiddleLeft")]),
        ]),
        caption_button("RegisterBtn", rect((0.5, 0), (0.5, 0), (0, 170), (640, 136)), "UI_CreateRole_Register"),
    ])


# ---- Hub -------------------------------------------------------------------------------------------------

def value_pill(name, x, icon_name, icon_color, value_name, add_name):
    return top(x, 300, 480, 120, name, [image(CARD, "@surface")], [
        node("Icon", rect((0, 0.5), (0, 0.5), (64, 0), (72, 72)), [icon(icon_name, 60, icon_color)]),
        label(value_name, rect((0, 0), (1, 1), (-10, 0), (-260, 0)), size=44, bold=True, align="MiddleRight",
              best_fit=True),
        icon_button(add_name, rect((1, 0.5), (1, 0.5), (-60, 0), (120, 120)), "add", "@accent", "@background", 60),
    ])


def top_icon(name, x, icon_name, tid, point=None):
    extra = [red_point(point, -18, -18)] if point else []
    return top(x, 1010, 224, 176, name, [image(CARD, "@surface", raycast=True),
                                        {"type": "Button", "transition": "ColorTint"}], [
        node("Icon", rect((0.5, 1), (0.5, 1), (0, -60), (80, 80)), [icon(icon_name, 68)]),
        label("Caption", rect((0.5, 0), (0.5, 0), (0, 36), (224, 48)), size=30, color="@textSecondary", tid=tid),
    ] + extra)


def menu_tile(name, x, y, icon_name, tid, color):
    return top(x, y, 312, 248, name, [image(CARD, "@raised", raycast=True),
                                     {"type": "Button", "transition": "ColorTint"}], [
        node("Icon", rect((0.5, 1), (0.5, 1), (0, -88), (112, 112)), [icon(icon_name, 96, color)]),
        label("Caption", rect((0.5, 0), (0.5, 0), (0, 52), (300, 64)), size=40, bold=True, tid=tid),
    ])


def hub():
    tiles = [("SimulateBtn", "chart", "UI_Hub_Simulate", "@accent"),
             ("AccountBtn", "wallet", "UI_Hub_Account", "@link"),
             ("MarketBtn", "trending", "UI_ShareMenu_Stock", "@link"),
             ("SelectBtn", "star", "UI_ShareMenu_Select", "@accent"),
             ("RankBtn", "leaderboard", "UI_ShareMenu_Rank", "@accent"),
             ("ForumBtn", "forum", "UI_ShareMenu_Forum", "@link")]
    tile_nodes = [menu_tile(n, 48 + (i % 3) * 336, 1218 + (i // 3) * 272, ic, tid, col)
                  for i, (n, ic, tid, col) in enumerate(tiles)]
    script = {"type": "HubUI", "playerName": ref("Player/Name"), "level": ref("Player/Level/Value"),
              "expTxt": ref("Player/ExpText"), "expBar": ref("Player/ExpBar/Fill", "Image"),
              "cash": ref("CashPill/Cash"), "peekTxt": ref("PeekPill/Peek"),
              "addCashBtn": ref("CashPill/AddCash"), "addPeekBtn": ref("PeekPill/AddPeek"),
              "avatar": ref("Stage/Avatar", "Image"), "avatarName": ref("Stage/Name"),
              "avatarDescription": ref("Stage/Bubble/Text"),
              "mailBtn": ref("MailBtn"), "mailRp": ref("MailBtn/RedPoint"),
              "notifycationBtn": ref("NotificationBtn"), "notificationRp": ref("NotificationBtn/RedPoint"),
              "announcementBtn": ref("AnnouncementBtn"), "settingBtn": ref("SettingBtn"),
              "simulateBtn": ref("SimulateBtn"), "accountBtn": ref("AccountBtn"), "marketBtn": ref("MarketBtn"),
              "selectBtn": ref("SelectBtn"), "rankBtn": ref("RankBtn"), "fourmBtn": ref("ForumBtn"),
              "activityBtn": ref("Stage/BossBtn")}
    return screen("HubUI", script, [
        top(48, 48, 984, 228, "Player", [image(CARD, "@surface")], [
            node("Level", rect((0, 0.5), (0, 0.5), (114, 0), (156, 156)), [image(CIRCLE, "@raised", False)], [
                label("Caption", rect((0.5, 1), (0.5, 1), (0, -42), (156, 44)), size=28, color="@textSecondary",
                      tid="UI_Hub_Level"),
                label("Value", rect((0.5, 0.5), (0.5, 0.5), (0, -14), (156, 70)), size=52, bold=True,
                      color="@accent", best_fit=True),
            ]),
            label("Name", rect((0, 1), (0, 1), (236, -66), (700, 64), (0, 0.5)), size=44, bold=True,
                  align="MiddleLeft", best_fit=True),
            node("ExpBar", rect((0, 0), (0, 0), (236, 92), (700, 28), (0, 0.5)), [image(CARD, "@raised")], [
                node("Fill", FULL, [{"type": "HubImage", "sprite": "UI/Common/white", "color": "@accent",
                                     "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0,
                                     "raycastTarget": False}]),
            ]),
            label("ExpText", rect((0, 0), (0, 0), (236, 40), (700, 44), (0, 0.5)), size=30,
                  color="@textSecondary", align="MiddleRight"),
        ]),
        value_pill("CashPill", 48, "cash", "@accent", "Cash", "AddCash"),
        value_pill("PeekPill", 552, "peek", "@link", "Peek", "AddPeek"),
        node("Stage", rect((0, 1), (1, 1), (0, -444), (0, 540), (0.5, 1)), [], [
            node("Halo", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (520, 520)), [image(CIRCLE, "@surface", False)]),
            node("Avatar", rect((0.5, 0.5), (0.5, 0.5), (0, 0), (500, 500)),
                 [{"type": "Image", "sprite": "UI/Avatar/Avatar_0", "raycastTarget": False}]),
            node("Bubble", rect((0, 0.5), (0, 0.5), (186, 170), (300, 168)), [image(CARD, "@raised")], [
                node("Text", rect((0, 0), (1, 1), (0, 0), (-32, -24)),
                     [text(30, "@text", "MiddleCenter", wrap=True, best_fit=True)]),
            ]),
            node("NameTag", rect((0.5, 0), (0.5, 0), (0, 10), (300, 72)), [image(CARD, "@raised")]),
            label("Name", rect((0.5, 0), (0.5, 0), (0, 10), (300, 72)), size=40, bold=True, color="@accent"),
            button("BossBtn", rect((1, 0.5), (1, 0.5), (-150, 150), (204, 204)), "@accent", [
                node("Icon", rect((0.5, 1), (0.5, 1), (0, -72), (96, 96)), [icon("trophy", 88, "@background")]),
                label("Caption", rect((0.5, 0), (0.5, 0), (0, 40), (196, 48)), size=30, bold=True,
                      color="@background", tid="UI_Hub_Boss"),
            ], active=False),
        ]),
        top_icon("MailBtn", 48, "mail", "UI_Hub_Mail", "RedPoint"),
        top_icon("NotificationBtn", 296, "notifications", "UI_Hub_Notification", "RedPoint"),
        top_icon("AnnouncementBtn", 560, "campaign", "UI_Hub_Announcement"),
        top_icon("SettingBtn", 808, "settings", "UI_Hub_Setting"),
    ] + tile_nodes)


if __name__ == "__main__":
    for make in (login, eula, create_role, hub):
        write(make())
