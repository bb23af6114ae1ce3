#!/usr/bin/env python3
"""Writes the templates of the boss-event, vote-profit, rank, mail and notification screens
(assets/Resources/Prefabs/UI/<Screen>.json) on the 1080 x 1920 reference canvas, in the dark theme with
the style's colour tokens. Deterministic: running it again writes the same bytes. Edit the layout here
and rerun it; the JSON files are what the game loads."""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "Resources", "Prefabs", "UI")
W, H = 1080, 1920
MARGIN = 48
FONT = "Fonts/LabelFont"
ICONS = "Fonts/IconFont"
CARD = "UI/Social/card"
PILL = "UI/Social/pill"
TOP_BAR = 230  # the shared top bar's height


def glyph(code):
    return chr(int(code, 16))


# ---- rects ---------------------------------------------------------------------------------------------

def top(x, y, w, h, ax=0.5):
    """A box hanging from the parent's top edge: x from the anchor (ax 0 left, 0.5 centre, 1 right)."""
    return {"anchorMin": [ax, 1], "anchorMax": [ax, 1], "pivot": [ax, 1], "anchoredPosition": [x, -y],
            "sizeDelta": [w, h]}


def band(y, h, left=0, right=0):
    """Full width (less the margins) from y down, h high."""
    return {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
            "anchoredPosition": [(left - right) / 2, -y], "sizeDelta": [-(left + right), h]}


def inset(left=0, top_=0, right=0, bottom=0):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [(left - right) / 2, (bottom - top_) / 2],
            "sizeDelta": [-(left + right), -(top_ + bottom)]}


def bottom_band(y, h, left=0, right=0):
    """Full width from the bottom edge up: y is the gap below, h the height."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
            "anchoredPosition": [(left - right) / 2, y], "sizeDelta": [-(left + right), h]}


def centre(x, y, w, h):
    return {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def side(x, w, h, ax):
    """Vertically centred at the left (ax 0) or right (ax 1) edge, x inward from it."""
    return {"anchorMin": [ax, 0.5], "anchorMax": [ax, 0.5], "pivot": [ax, 0.5],
            "anchoredPosition": [x if ax == 0 else -x, 0], "sizeDelta": [w, h]}


# ---- objects and components ------------------------------------------------------------------------------

def node(name, rect, components=(), children=(), active=True):
    n = {"name": name, "rect": rect}
    if not active:
        n["active"] = False
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def image(color, sprite=CARD, sliced=True, hit=False):
    # A sprite with a border (beside it, "<sprite>.png.json") is nine-sliced, so its corners keep their shape.
    out = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": hit}
    if sliced and os.path.exists(os.path.join(OUT, "..", "..", sprite + ".png.json")):
        out["imageType"] = "Sliced"
    return out


def label(size=40, color="@text", align="MiddleLeft", text_id=None, text=None, bold=False, best_fit=False,
          table=True, wrap=True, rich=False):
    c = {"type": "TableText" if table else "Label", "font": FONT, "fontSize": size, "alignment": align,
         "color": color, "raycastTarget": False}
    if text_id:
        c["textTableID"] = text_id
    if text is not None:
        c["text"] = text
    if bold:
        c["fontStyle"] = "Bold"
    if best_fit:
        c.update({"resizeTextForBestFit": True, "resizeTextMinSize": 28, "resizeTextMaxSize": size})
    if not wrap:
        c["horizontalOverflow"] = "Overflow"
    if rich:
        c["supportRichText"] = True
    return c


def icon(code, size, color):
    return {"type": "Label", "font": ICONS, "fontSize": size, "alignment": "MiddleCenter", "color": color,
            "raycastTarget": False, "text": glyph(code), "horizontalOverflow": "Overflow"}


def button(name, rect, fill, caption_id, caption_color, size=40, icon_code=None):
    children = []
    if icon_code:
        children.append(node("Icon", side(36, 56, 56, 0), [icon(icon_code, 52, caption_color)]))
        children.append(node("Caption", inset(92, 0, 24, 0), [label(size, caption_color, "MiddleCenter", caption_id,
                                                                     bold=True, best_fit=True)]))
    else:
        children.append(node("Caption", inset(16, 0, 16, 0), [label(size, caption_color, "MiddleCenter", caption_id,
                                                                     bold=True, best_fit=True)]))
    return node(name, rect, [image(fill, PILL, hit=True), {"type": "CanvasGroup"}], children)


def icon_button(name, rect, code, color="@text", size=64):
    return node(name, rect, [image("#00000000", "UI/Common/white", sliced=False, hit=True)],
                [node("Icon", inset(), [icon(code, size, color)])])


def screen(name, screen_component, children, eject=False):
    components = [
        {"type": "CanvasGroup"},
        {"type": "TweenAnimation", "id": "UIFadeIn", "animationType": "Fade", "duration": 0.2,
         "endValueFloat": 0, "isFrom": True, "autoPlay": False, "isIndependentUpdate": True, "easeType": "OutQuad"},
        {"type": "TweenAnimationManager", "includeChild": True},
        screen_component,
    ]
    root = node(name, inset(), components,
                [node("Background", inset(), [image("@background", "UI/Common/white", sliced=False, hit=True)])]
                + children)
    return root


def share_menu():
    return {"$template": "Prefabs/UI/Common/ShareMenu", "name": "ShareMenu"}


def tab_bar(name, rect, tab_w, tab_h, spacing=16):
    """A tab bar: the manager on "Tabs" copies "TabTemplate" for each tab."""
    t = name + "/TabTemplate"
    tmpl = node("TabTemplate", centre(0, 0, tab_w, tab_h), [
        image("#00000000", "UI/Common/white", sliced=False, hit=True),
        {"type": "UILabelItem", "normalGroup": {"$ref": t + "/Normal"},
         "selectGroup": {"$ref": t + "/Selected"},
         "labelName": [{"$ref": t + "/Normal/Caption", "type": "TableText"},
                       {"$ref": t + "/Selected/Caption", "type": "TableText"}],
         "redPoint": {"$ref": t + "/RedPoint", "type": "Image"}},
    ], [
        node("Normal", inset(), [image("@surface", PILL)],
             [node("Caption", inset(16, 0, 16, 0), [label(36, "@textSecondary", "MiddleCenter", best_fit=True)])]),
        node("Selected", inset(), [image("@accent", PILL)],
             [node("Caption", inset(16, 0, 16, 0), [label(36, "#0F1420", "MiddleCenter", bold=True, best_fit=True)])],
             active=False),
        node("RedPoint", {"anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-22, -18],
                          "sizeDelta": [24, 24]}, [image("@rise", "UI/Social/dot", sliced=False)], active=False),
    ], active=False)
    tabs = node("Tabs", inset(), [
        {"type": "HorizontalLayoutGroup", "childAlignment": "MiddleCenter", "spacing": spacing,
         "childForceExpandWidth": False, "childControlWidth": False, "childControlHeight": False},
        {"type": "UILabelManager", "labelGO": {"$ref": t}},
    ])
    return node(name, rect, [], [tabs, tmpl])


def recycling_list(name, rect, cell, cell_h, spacing=16, padding=16):
    return node(name, rect, [
        image("#00000000", "UI/Common/white", sliced=False, hit=True),
        {"type": "RectMask2D"},
        {"type": "RecyclingList", "content": {"$ref": name + "/Content"}, "cellTemplate": {"$ref": name + "/Cell"},
         "spacing": spacing, "paddingStart": padding, "paddingEnd": padding, "cellSize": cell_h,
         "horizontal": False, "vertical": True, "movementType": "Elastic"},
    ], [node("Content", band(0, 0)), cell])


def empty_state(name, rect, code, text_id):
    return node(name, rect, [], [
        node("Icon", centre(0, 60, 200, 200), [icon(code, 160, "@textDisabled")]),
        node("Text", centre(0, -80, 900, 80), [label(40, "@textSecondary", "MiddleCenter", text_id)]),
    ], active=False)


def ref(path, type_=None):
    r = {"$ref": path}
    if type_:
        r["type"] = type_
    return r


# ---- the screens -------------------------------------------------------------------------------------------

def mail_ui():
    L = "List"
    cell = node("Cell", band(0, 200), [
        image("@surface", CARD, hit=True),
        {"type": "MailItem", "imgBg": ref(L + "/Cell", "Image"), "txInfo": ref(L + "/Cell/Info", "TableText"),
         "txExpTime": ref(L + "/Cell/Expiry", "TableText"), "receiveBtn": ref(L + "/Cell/ReceiveBtn"),
         "ColorOdd": "@raised", "ColorEvent": "@surface"},
    ], [
        node("Badge", side(24, 120, 120, 0), [image("@background", PILL)],
             [node("Icon", inset(), [icon("e158", 64, "@accent")])]),
        node("Info", inset(168, 20, 300, 20), [label(36, "@text", "MiddleLeft", best_fit=True)]),
        node("Expiry", top(-24, 16, 250, 44, ax=1), [label(30, "@textSecondary", "MiddleRight")]),
        button("ReceiveBtn", {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
                              "anchoredPosition": [-24, 16], "sizeDelta": [250, 120]},
               "@accent", "UI_MailUI_Receive", "#0F1420", 36),
    ], active=False)
    comp = {"type": "MailUI", "shareMenu": ref("ShareMenu", "ShareMenu"), "scrollRect": ref("List", "RecyclingList"),
            "buttomGo": ref("BottomBar"), "receiveAllBtn": ref("BottomBar/ReceiveAllBtn"),
            "noMailGo": ref("NoMail")}
    return screen("MailUI", comp, [
        recycling_list("List", inset(MARGIN, TOP_BAR + 16, MARGIN, 216), cell, 200),
        empty_state("NoMail", inset(0, TOP_BAR, 0, 216), "e158", "UI_MailUI_NoMail"),
        node("BottomBar", bottom_band(0, 200), [image("@surface", "UI/Common/white", sliced=False)], [
            button("ReceiveAllBtn", centre(0, 0, 640, 120), "@accent", "UI_MailUI_ReceiveAll", "#0F1420", 40,
                   icon_code="e8f6"),
        ], active=False),
        share_menu(),
    ])


def notification_ui():
    L = "List"
    cell = node("Cell", band(0, 180), [
        image("@surface", CARD, hit=True),
        {"type": "NotificationItem", "imgBg": ref(L + "/Cell", "Image"), "goIsNew": ref(L + "/Cell/New"),
         "txInfo": ref(L + "/Cell/Info", "TableText"), "txTime": ref(L + "/Cell/Time", "TableText"),
         "ColorOdd": "@raised", "ColorEvent": "@surface"},
    ], [
        node("New", side(28, 24, 24, 0), [image("@rise", "UI/Social/dot", sliced=False)]),
        node("Info", inset(72, 16, 210, 16), [label(36, "@text", "MiddleLeft", best_fit=True)]),
        node("Time", side(32, 170, 60, 1), [label(30, "@textSecondary", "MiddleRight")]),
    ], active=False)
    comp = {"type": "NotificationUI", "shareMenu": ref("ShareMenu", "ShareMenu"),
            "labelMgr": ref("TabBar/Tabs", "UILabelManager"), "scrollRect": ref("List", "RecyclingList"),
            "noNotificationGo": ref("NoNotice")}
    return screen("NotificationUI", comp, [
        tab_bar("TabBar", band(TOP_BAR + 24, 120, MARGIN, MARGIN), 312, 120),
        recycling_list("List", inset(MARGIN, TOP_BAR + 168, MARGIN, 24), cell, 180),
        empty_state("NoNotice", inset(0, TOP_BAR + 168, 0, 0), "e7f5", "UI_NotifiUI_NoNotice"),
        share_menu(),
    ])


def vote_profit_ui():
    L = "List"
    cell = node("Cell", band(0, 140), [
        image("@surface", CARD, hit=True),
        {"type": "VoteProfitItem", "imgBg": ref(L + "/Cell", "Image"), "txProduct": ref(L + "/Cell/Product", "TableText"),
         "txAmount": ref(L + "/Cell/Amount", "TableText"), "txAvgPrice": ref(L + "/Cell/AvgPrice", "TableText"),
         "colorEven": "@surface", "colorOdd": "@raised"},
    ], [
        node("Product", inset(32, 0, 560, 0), [label(36, "@text", "MiddleLeft", best_fit=True)]),
        node("Amount", side(300, 220, 80, 1), [label(36, "@text", "MiddleRight", best_fit=True)]),
        node("AvgPrice", side(32, 240, 80, 1), [label(36, "@text", "MiddleRight", best_fit=True)]),
    ], active=False)
    head_y = TOP_BAR + 24
    comp = {"type": "VoteProfitUI", "shareMenu": ref("ShareMenu", "ShareMenu"),
            "scrollRect": ref("List", "RecyclingList"), "txLastUpdate": ref("LastUpdate", "TableText"),
            "noListGo": ref("NoList")}
    return screen("VoteProfitUI", comp, [
        node("Header", band(head_y, 72, MARGIN, MARGIN), [], [
            node("Product", inset(32, 0, 560, 0), [label(30, "@textSecondary", "MiddleLeft", "UI_VoteProfit_HProduct")]),
            node("Amount", side(300, 220, 60, 1), [label(30, "@textSecondary", "MiddleRight", "UI_VoteProfit_HAmount")]),
            node("AvgPrice", side(32, 240, 60, 1),
                 [label(30, "@textSecondary", "MiddleRight", "UI_VoteProfit_HAvgPrice")]),
        ]),
        recycling_list("List", inset(MARGIN, head_y + 80, MARGIN, 120), cell, 140),
        empty_state("NoList", inset(0, head_y + 80, 0, 120), "e1a1", "UI_VoteProfit_NoList"),
        node("LastUpdate", bottom_band(32, 60, MARGIN, MARGIN), [label(30, "@textSecondary", "MiddleCenter")]),
        share_menu(),
    ])


def rank_row():
    L = "List"
    return node("Cell", band(0, 140), [
        image("@surface", CARD, hit=True),
        {"type": "RankInfoItem", "imgItemBg": ref(L + "/Cell", "Image"), "txName": ref(L + "/Cell/Name", "Label"),
         "txRate": ref(L + "/Cell/Score", "TableText"), "rankText": ref(L + "/Cell/Rank", "TableText"),
         "itemBgSp": [CARD, CARD]},
    ], [
        node("Rank", side(24, 110, 80, 0), [label(40, "@textSecondary", "MiddleCenter", bold=True, best_fit=True)]),
        node("Name", inset(150, 0, 360, 0), [label(40, "@text", "MiddleLeft", table=False)]),
        node("Score", side(32, 320, 80, 1), [label(40, "@text", "MiddleRight", bold=True, best_fit=True)]),
    ], active=False)


def podium_item(name, x, block_h, medal, y):
    name_path = "Podium/" + name
    # A column: medal with the rank, the name, the score, standing on its block.
    return node(name, {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                       "anchoredPosition": [x, 0], "sizeDelta": [312, y]}, [
        image("#00000000", "UI/Common/white", sliced=False, hit=True),
        {"type": "RankInfoItem", "txName": ref(name_path + "/Name", "Label"),
         "txRate": ref(name_path + "/Score", "TableText"), "rankText": ref(name_path + "/Medal/Rank", "TableText")},
    ], [
        node("Block", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 0],
                       "sizeDelta": [0, block_h]}, [image("@raised", CARD)]),
        node("Score", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                       "anchoredPosition": [0, block_h - 88], "sizeDelta": [-24, 64]},
             [label(40, "@text", "MiddleCenter", bold=True, best_fit=True)]),
        node("Name", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                      "anchoredPosition": [0, block_h + 12], "sizeDelta": [-8, 56]},
             [label(36, "@text", "MiddleCenter", table=False)]),
        node("Medal", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                       "anchoredPosition": [0, block_h + 80], "sizeDelta": [120, 120]},
             [image("#FFFFFF", "UI/Social/" + medal, sliced=False)],
             [node("Rank", inset(), [label(52, "#0F1420", "MiddleCenter", bold=True)])]),
    ])


def rank_ui():
    y_pages = TOP_BAR + 24
    y_filters = y_pages + 120 + 16
    y_podium = y_filters + 100 + 16
    podium_h = 470
    y_head = y_podium + podium_h + 8
    y_list = y_head + 64
    bottom = 216
    comp = {"type": "RankUI", "shareMenu": ref("ShareMenu", "ShareMenu"),
            "top1": ref("Podium/Top1", "RankInfoItem"), "top2": ref("Podium/Top2", "RankInfoItem"),
            "top3": ref("Podium/Top3", "RankInfoItem"), "scoreTitle": ref("ListHeader/Score", "TableText"),
            "labelPageMar": ref("PageTabs/Tabs", "UILabelManager"),
            "pageFilterMgr": ref("FilterTabs/Tabs", "UILabelManager"),
            "ruleBtn": ref("MyBar/RuleBtn"), "rewardBtn": ref("MyBar/RewardBtn"), "btnOK": ref("MsgPanel/Card/OkBtn"),
            "txMyRank": ref("MyBar/MyRank", "TableText"), "txMyRate": ref("MyBar/MyRate", "TableText"),
            "scrollRect": ref("List", "RecyclingList"), "noRankGo": ref("NoRank"), "msgPanel": ref("MsgPanel"),
            "txMsgTitle": ref("MsgPanel/Card/Title", "TableText"),
            "txMsgContent": ref("MsgPanel/Card/Content", "TableText"), "txNextUpdate": ref("MyBar/NextUpdate",
                                                                                           "TableText")}
    return screen("RankUI", comp, [
        tab_bar("PageTabs", band(y_pages, 120, MARGIN, MARGIN), 480, 120),
        tab_bar("FilterTabs", band(y_filters, 100, MARGIN, MARGIN), 230, 100),
        node("Podium", band(y_podium, podium_h, MARGIN, MARGIN), [], [
            podium_item("Top2", -328, 170, "medal_2", podium_h),
            podium_item("Top1", 0, 230, "medal_1", podium_h),
            podium_item("Top3", 328, 130, "medal_3", podium_h),
        ]),
        node("ListHeader", band(y_head, 56, MARGIN + 24, MARGIN + 32), [], [
            node("Rank", side(0, 110, 56, 0), [label(30, "@textSecondary", "MiddleCenter", "UI_RankUI_HRank")]),
            node("Name", inset(150, 0, 360, 0), [label(30, "@textSecondary", "MiddleLeft", "UI_RankUI_HPlayer")]),
            node("Score", side(0, 320, 56, 1), [label(30, "@textSecondary", "MiddleRight")]),
        ]),
        recycling_list("List", inset(MARGIN, y_list, MARGIN, bottom), rank_row(), 140),
        empty_state("NoRank", inset(0, y_list, 0, bottom), "f20c", "UI_RankUI_NoRank"),
        node("MyBar", bottom_band(0, 200), [image("@surface", "UI/Common/white", sliced=False)], [
            node("MyRank", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                            "anchoredPosition": [MARGIN, 28], "sizeDelta": [560, 64]},
                 [label(40, "@text", "MiddleLeft", bold=True, best_fit=True)]),
            node("MyRate", {"anchorMin": [0, 0.5], "anchorMax": [0, 0.5], "pivot": [0, 0.5],
                            "anchoredPosition": [MARGIN, -36], "sizeDelta": [560, 56]},
                 [label(36, "@textSecondary", "MiddleLeft", best_fit=True)]),
            node("NextUpdate", {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                "anchoredPosition": [MARGIN, 8], "sizeDelta": [560, 40]},
                 [label(28, "@textSecondary", "MiddleLeft")]),
            icon_button("RuleBtn", side(MARGIN + 136, 120, 120, 1), "e8fd", "@textSecondary"),
            icon_button("RewardBtn", side(MARGIN, 120, 120, 1), "ea23", "@accent"),
        ]),
        share_menu(),
        node("MsgPanel", inset(), [image("#000000B0", "UI/Common/white", sliced=False, hit=True)], [
            node("Card", centre(0, 0, 920, 900), [image("@raised", CARD)], [
                node("Title", top(0, 48, 820, 72), [label(52, "@accent", "MiddleCenter", bold=True)]),
                node("Content", inset(56, 150, 56, 200), [label(36, "@text", "UpperLeft")]),
                button("OkBtn", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                 "anchoredPosition": [0, 48], "sizeDelta": [400, 120]}, "@accent", "C_OK", "#0F1420"),
            ]),
        ], active=False),
    ])


def boss_card(i, y):
    name = "Card%d" % i
    p = "Scroll/Content/" + name
    return node(name, band(y, 340, MARGIN, MARGIN), [
        image("@surface", CARD),
        {"type": "BossEventItem", "info": ref(p + "/Info", "Label"), "pf": ref(p + "/Profit", "TableText"),
         "teamMember": ref(p + "/Members/Text", "Label"), "searchBtn": ref(p + "/PeekBtn"),
         "voteBtn": ref(p + "/VoteBtn")},
    ], [
        node("Info", top(40, 28, 620, 130, ax=0), [label(40, "@text", "MiddleLeft", table=False, rich=True)]),
        node("Profit", top(40, 166, 620, 56, ax=0), [label(36, "@textSecondary", "MiddleLeft", rich=True)]),
        node("Members", top(40, 238, 620, 72, ax=0), [], [
            node("Icon", side(0, 56, 56, 0), [icon("f233", 48, "@textSecondary")]),
            node("Text", inset(68, 0, 0, 0), [label(30, "@textSecondary", "MiddleLeft", table=False)]),
        ]),
        button("VoteBtn", top(-32, 40, 260, 120, ax=1), "@accent", "ActivityPK_VoteBtn", "#0F1420", 36, "e175"),
        button("PeekBtn", top(-32, 184, 260, 120, ax=1), "@link", "ActivityPK_PeekBtn", "@background", 36, "e8f4"),
    ], active=False)


def boss_event_ui():
    header = 150
    y = 24
    banner = node("Banner", band(y, 250, MARGIN, MARGIN), [image("@raised", CARD)], [
        node("Icon", top(40, 32, 96, 96, ax=0), [icon("ea3f", 88, "@accent")]),
        node("Title", top(152, 36, 760, 80, ax=0), [label(52, "@accent", "MiddleLeft", "ActivityPK_Banner", bold=True)]),
        node("Countdown", top(40, 150, 904, 64, ax=0), [label(40, "@text", "MiddleLeft", best_fit=True)]),
    ])
    y += 250 + 24
    teams = node("Teams", band(y, 150, MARGIN, MARGIN), [], [
        node("Vote", top(8, 0, 900, 64, ax=0), [label(40, "@text", "MiddleLeft", table=False)]),
        node("Win", top(8, 76, 900, 64, ax=0), [label(40, "@accent", "MiddleLeft", table=False)]),
    ])
    y += 150 + 16
    cards = []
    for i in range(3):
        cards.append(boss_card(i + 1, y))
        y += 340 + 24
    rules = node("Rules", band(y, 760, MARGIN, MARGIN), [image("@surface", CARD)], [
        node("Title", top(40, 32, 900, 64, ax=0), [label(44, "@text", "MiddleLeft", "ActivityPK_RuleTitle", bold=True)]),
        node("Rule", top(40, 112, 904, 330, ax=0), [label(36, "@textSecondary", "UpperLeft")]),
        node("Desc", top(40, 456, 904, 280, ax=0), [label(36, "@textSecondary", "UpperLeft")]),
    ])
    y += 760 + 48
    comp = {"type": "BossEventUI", "backBtn": ref("Header/BackBtn"), "scrollRect": ref("Scroll", "ScrollRect"),
            "rules": ref("Scroll/Content/Rules/Rule", "TableText"),
            "description": ref("Scroll/Content/Rules/Desc", "TableText"),
            "voteTeamTxt": ref("Scroll/Content/Teams/Vote", "Label"),
            "winTeamTxt": ref("Scroll/Content/Teams/Win", "Label"),
            "countdownTxt": ref("Scroll/Content/Banner/Countdown", "TableText"),
            "items": [ref("Scroll/Content/Card%d" % (i + 1), "BossEventItem") for i in range(3)]}
    return screen("BossEventUI", comp, [
        node("Scroll", inset(0, header, 0, 0), [
            image("#00000000", "UI/Common/white", sliced=False, hit=True),
            {"type": "RectMask2D"},
            {"type": "ScrollRect", "content": ref("Scroll/Content"), "horizontal": False, "vertical": True,
             "movementType": "Elastic"},
        ], [node("Content", band(0, y), [], [banner, teams] + cards + [rules])]),
        node("Header", band(0, header), [image("@surface", "UI/Common/white", sliced=False)], [
            icon_button("BackBtn", side(24, 120, 120, 0), "e5c4"),
            node("Title", centre(0, 0, 700, 80), [label(52, "@text", "MiddleCenter", "ActivityPK_Title", bold=True)]),
        ]),
    ])


def main():
    for tree in (boss_event_ui(), vote_profit_ui(), rank_ui(), mail_ui(), notification_ui()):
        with open(os.path.join(OUT, tree["name"] + ".json"), "w", encoding="utf-8") as f:
            json.dump(tree, f, ensure_ascii=False, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
