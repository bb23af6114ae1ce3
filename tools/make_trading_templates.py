#!/usr/bin/env python3
"""Writes the trading and account screens' templates (assets/Resources/Prefabs/UI/SimulateUI.json and
AccountUI.json) from one description of their layout on the 1080 x 1920 reference canvas: an 8-pixel
grid, 48-pixel margins, 120-pixel touch targets, colours only as style tokens. Deterministic; run from
the source root after changing a layout, and look at the golden pictures."""
import json
import os

W, H = 1080, 1920
TOP = 230  # the shared top bar
M = 48     # outer margin
FONT = "Fonts/LabelFont"
ICON = "Fonts/IconFont"
CARD = "UI/Trading/card24"
CARD16 = "UI/Trading/card16"
RING = "UI/Trading/ring16"
PILL = "UI/Trading/pill"
WHITE = "UI/Common/white"

ICONS = {"search": "\ue8b6", "remove": "\ue15b", "add": "\ue145", "lock": "\ue897", "sync": "\ue627",
         "close": "\ue5cd", "arrow_drop_down": "\ue5c5", "arrow_drop_up": "\ue5c7", "refresh": "\ue5d5", "chevron_left": "\ue5cb",
         "chevron_right": "\ue5cc", "filter_list": "\ue152", "event": "\ue878", "summarize": "\uf071",
         "receipt_long": "\uef6e", "edit": "\ue3c9", "shopping_cart": "\ue8cc", "info": "\ue88e"}


# ---- Nodes -----------------------------------------------------------------------------------------------

def tl(x, y, w, h):
    """A rect placed from its parent's top-left corner."""
    return {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [x, -y],
            "sizeDelta": [w, h]}


def fill(left=0, top=0, right=0, bottom=0):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [(left - right) / 2, (bottom - top) / 2], "sizeDelta": [-(left + right), -(top + bottom)]}


def node(name, rect, components=None, children=None, active=True):
    n = {"name": name, "rect": rect}
    if not active:
        n["active"] = False
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def image(color, sprite=WHITE, sliced=True, raycast=False):
    c = {"type": "Image", "sprite": sprite, "color": color, "raycastTarget": raycast}
    if sliced and sprite != WHITE:
        c["type_"] = "Sliced"
    return c


def fix_image(c):
    if "type_" in c:
        c = dict(c)
        c["imageType"] = c.pop("type_")
    return c


def label(size, color="@text", text_id=None, text=None, align="MiddleLeft", bold=False, best_fit=False,
          min_size=28, wrap=False, font=FONT, rich=False):
    c = {"type": "TableText", "font": font, "fontSize": size, "alignment": align, "color": color,
         "raycastTarget": False}
    if text_id:
        c["textTableID"] = text_id
    if text is not None:
        c["text"] = text
    if bold:
        c["fontStyle"] = "Bold"
    if best_fit:
        c["resizeTextForBestFit"] = True
        c["resizeTextMinSize"] = min_size
        c["resizeTextMaxSize"] = size
    c["horizontalOverflow"] = "Wrap" if wrap else "Overflow"
    if rich:
        c["supportRichText"] = True
    return c


def text_node(name, rect, size, **kw):
    return node(name, rect, [label(size, **kw)])


def icon_node(name, rect, icon, size=64, color="@text"):
    return node(name, rect, [label(size, color=color, text=ICONS[icon], align="MiddleCenter", font=ICON)])


def button(name, rect, fill_color, caption_id=None, caption=None, icon=None, text_color="@text", size=40,
           sprite=CARD16, bold=True, active=True):
    kids = []
    if icon:
        kids.append(icon_node("Icon", fill(), icon, 64, text_color))
    if caption_id or caption is not None:
        kids.append(node("Caption", fill(8, 0, 8, 0),
                         [label(size, color=text_color, text_id=caption_id, text=caption, align="MiddleCenter",
                                bold=bold, best_fit=True)]))
    return node(name, rect, [image(fill_color, sprite, raycast=True)], kids, active=active)


def input_field(name, rect, placeholder_id, content="IntegerNumber", limit=10, size=44, align="MiddleCenter"):
    return node(name, rect,
                [image("@raised", CARD16, raycast=True),
                 {"type": "InputField", "textComponent": {"$ref": "./Text", "type": "TableText"},
                  "placeholder": {"$ref": "./Placeholder", "type": "TableText"}, "contentType": content,
                  "characterLimit": limit}],
                [node("Placeholder", fill(16, 0, 16, 0),
                      [label(size - 4, color="@textSecondary", text_id=placeholder_id, align=align, best_fit=True)]),
                 node("Text", fill(16, 0, 16, 0), [label(size, align=align, bold=True, best_fit=True)])])


def label_item(name, rect, text_id, select_fill="@raised", select_text="@accent", lockable=False):
    """A selectable label: a surface card, a raised card with an accent bar when selected, a lock icon."""
    kids = [node("Normal", fill(), [image("@surface", CARD16)]),
            node("Select", fill(), [image(select_fill, CARD16)],
                 [node("Bar", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                               "anchoredPosition": [0, 0], "sizeDelta": [-48, 6]}, [image("@accent")])],
                 active=False),
            node("Caption", fill(8, 0, 8, 0),
                 [label(40, text_id=text_id, align="MiddleCenter", bold=True, best_fit=True)])]
    comp = {"type": "SimulateLabelItem", "normalGo": {"$ref": "./Normal"}, "selectGo": {"$ref": "./Select"},
            "txLabel": {"$ref": "./Caption", "type": "TableText"}, "selectTextColor": select_text,
            "normalTextColor": "@text"}
    if lockable:
        kids.append(node("Lock", {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                  "anchoredPosition": [-8, -8], "sizeDelta": [36, 36]},
                         [label(30, color="@textSecondary", text=ICONS["lock"], align="MiddleCenter", font=ICON)],
                         active=False))
        comp["lockGo"] = {"$ref": "./Lock"}
    return node(name, rect, [image("@surface", CARD16, raycast=True), comp], kids)


def ref(path, kind=None):
    r = {"$ref": path}
    if kind:
        r["type"] = kind
    return r


def screen_root(name, components, children):
    return {"name": name, "rect": fill(),
            "components": [{"type": "CanvasGroup"},
                           {"type": "TweenAnimation", "id": "UIFadeIn", "animationType": "Fade", "duration": 0.2,
                            "endValueFloat": 0, "isFrom": True, "autoPlay": False, "isIndependentUpdate": True,
                            "easeType": "OutQuad"},
                           {"type": "TweenAnimationManager", "includeChild": True}] + components,
            "children": children}


def finish(tree):
    """Image types, and references written "./X" (below the component's own object) made root-relative."""
    def resolve(v, here):
        if isinstance(v, dict):
            if v.get("$ref") == "./":
                v["$ref"] = here
            elif isinstance(v.get("$ref"), str) and v["$ref"].startswith("./"):
                v["$ref"] = (here + "/" if here else "") + v["$ref"][2:]
            for x in v.values():
                resolve(x, here)
        elif isinstance(v, list):
            for x in v:
                resolve(x, here)

    def walk(n, here):
        if "components" in n:
            n["components"] = [fix_image(c) for c in n["components"]]
            resolve(n["components"], here)
        for ch in n.get("children", []):
            walk(ch, (here + "/" if here else "") + ch.get("name", ""))
    walk(tree, "")
    return tree


# ---- SimulateUI ----------------------------------------------------------------------------------------------

def best_five_row(name, y, buy):
    """A row of the book: amount and price; the price cell has its limit fill and the last-price mark."""
    w = 456
    if buy:
        mark, amount, price = tl(0, 0, 48, 56), tl(48, 0, 184, 56), tl(240, 0, 216, 56)
    else:
        price, amount, mark = tl(0, 0, 216, 56), tl(224, 0, 184, 56), tl(408, 0, 48, 56)
    price_bg = dict(price)
    return node(name, tl(0, y, w, 56), [{"type": "BestFivePriceItem", "priceBgImg": ref("./PriceBg", "Image"),
                                          "priceNowLine": ref("./NowLine"), "txPrice": ref("./Price", "TableText"),
                                          "txLabel": ref("./Mark", "TableText"),
                                          "txAmount": ref("./Amount", "TableText")}],
                [node("PriceBg", price_bg, [image("@riseFill", CARD16)]),
                 node("NowLine", tl(price["anchoredPosition"][0] + 4, 12, 6, 32), [image("@accent")],
                      active=False),
                 node("Price", price, [label(36, align="MiddleRight", best_fit=True)]),
                 node("Amount", amount, [label(36, color="@textSecondary", align="MiddleRight", best_fit=True)]),
                 node("Mark", mark, [label(30, color="@textSecondary", align="MiddleCenter")])])


def deal_row(name, y):
    return node(name, tl(24, y, 936, 52), [{"type": "DealInfoItem", "txTime": ref("./Time", "TableText"),
                                            "txPrice": ref("./Price", "TableText"), "txDiff": ref("./Diff", "TableText"),
                                            "txAmount": ref("./Amount", "TableText")}],
                [node("Time", tl(0, 0, 200, 52), [label(36, color="@textSecondary", best_fit=True)]),
                 node("Price", tl(216, 0, 220, 52), [label(36, align="MiddleRight", best_fit=True)]),
                 node("Diff", tl(452, 0, 200, 52), [label(36, align="MiddleRight", best_fit=True)]),
                 node("Amount", tl(668, 0, 268, 52), [label(36, color="@textSecondary", align="MiddleRight",
                                                            best_fit=True)])])


def simulate_ui():
    kids = []
    y = 24
    # Stock number, name and search.
    stock_row = [input_field("InputStockNo", tl(M, y, 320, 120), "UI_SimUI_InputStockNo", limit=6),
                 node("CompanyName", tl(M + 336, y, 512, 120), [label(44, bold=True, best_fit=True)]),
                 button("BtnSearch", tl(W - M - 120, y, 120, 120), "@surface", icon="search")]
    kids += stock_row
    y += 136
    # The quote card: title, the book, the ratio bar and the latest deals; an empty state without a stock.
    live = [
        node("Title", tl(24, 16, 936, 72), children=[
            node("Price", tl(0, 0, 360, 72), [label(52, bold=True, best_fit=True)]),
            node("Change", tl(376, 0, 560, 72), [label(36, align="MiddleRight", best_fit=True)])]),
        node("BuyHead", tl(24, 88, 456, 48), [label(30, color="@textSecondary", text_id="UI_SimUI_BestBuy",
                                                    align="MiddleRight")]),
        node("SaleHead", tl(504, 88, 456, 48), [label(30, color="@textSecondary", text_id="UI_SimUI_BestSale")]),
        node("Buys", tl(24, 136, 456, 280), children=[best_five_row("Row%d" % i, i * 56, True) for i in range(5)]),
        node("Sales", tl(504, 136, 456, 280), children=[best_five_row("Row%d" % i, i * 56, False) for i in range(5)]),
        node("Divider", tl(491, 104, 2, 312), [image("@divider")]),
        node("TotalBuy", tl(24, 420, 200, 48), [label(30, color="@textSecondary", best_fit=True)]),
        node("RateBar", tl(232, 438, 520, 12),
             [image("@fall"), {"type": "Slider", "fillRect": ref("./Fill"), "minValue": 0,
                               "maxValue": 1, "value": 0.5, "interactable": False}],
             [node("Fill", {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "pivot": [0, 0.5],
                            "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}, [image("@rise")])]),
        node("TotalSale", tl(760, 420, 200, 48), [label(30, color="@textSecondary", align="MiddleRight",
                                                        best_fit=True)]),
        node("DealsDivider", tl(24, 484, 936, 2), [image("@divider")]),
        node("Deals", tl(0, 494, 984, 3 * 52), children=[deal_row("Deal%d" % i, i * 52) for i in range(3)]),
    ]
    qh = 494 + 3 * 52 + 16
    kids.append(node("Quote", tl(M, y, W - 2 * M, qh), [image("@surface", CARD)], [
        node("Live", fill(), children=live, active=False),
        node("Empty", fill(24, 0, 24, 0), [label(40, color="@textSecondary", text_id="UI_SimUI_QuoteEmpty",
                                                 align="MiddleCenter", best_fit=True)])]))
    y += qh + 16
    # Selectors: trade and kind, condition and type, buy and sell.
    cw, gap = 180, 21
    row = [label_item("Trade0", tl(M, y, cw, 120), "UI_SimUI_TradeLot")]
    for i, tid in enumerate(["C_Stock", "C_LoanStock", "C_StockLoan", "C_DayTrading"]):
        row.append(label_item("Kind%d" % i, tl(M + (i + 1) * (cw + gap), y, cw, 120), tid, lockable=True))
    kids.append(node("TradeKind", fill(), children=row))
    y += 136
    row = []
    for i, text in enumerate(["ROD", "IOC", "FOK"]):
        n = label_item("Cond%d" % i, tl(M + i * (cw + gap), y, cw, 120), None)
        n["children"][2]["components"][0]["text"] = text
        row.append(n)
    for i, tid in enumerate(["UI_SimUI_LimitPrice", "UI_SimUI_MarketPrice"]):
        row.append(label_item("Type%d" % i, tl(M + (i + 3) * (cw + gap), y, cw, 120), tid))
    kids.append(node("CondType", fill(), children=row))
    y += 136
    half = (W - 2 * M - 16) // 2
    kids.append(node("Deal", fill(), children=[
        label_item("Buy", tl(M, y, half, 120), "UI_SimUI_Buy", select_fill="@rise", select_text="@background"),
        label_item("Sale", tl(M + half + 16, y, half, 120), "UI_SimUI_Sale", select_fill="@fall",
                   select_text="@background")]))
    y += 136
    # Amount and price.
    kids += [node("UnitCaption", tl(M, y, 300, 120), [label(40, color="@textSecondary", text_id="UI_SimUI_Unit",
                                                            best_fit=True)]),
             button("UnitMinus", tl(M + 316, y, 120, 120), "@surface", icon="remove"),
             input_field("InputUnit", tl(M + 452, y, 396, 120), "UI_SimUI_Unit", limit=5),
             button("UnitPlus", tl(W - M - 120, y, 120, 120), "@surface", icon="add")]
    y += 136
    price_y = y
    get_price = button("GetPrice", tl(M, y, 300, 120), "@surface", caption="", size=40)
    get_price["children"][0]["rect"] = fill(16, 0, 72, 0)
    get_price["children"].append(node("Arrow", {"anchorMin": [1, 0.5], "anchorMax": [1, 0.5], "pivot": [1, 0.5],
                                                "anchoredPosition": [-12, 0], "sizeDelta": [64, 64]},
                                      [label(56, color="@text", text=ICONS["arrow_drop_down"], align="MiddleCenter",
                                             font=ICON)]))
    kids += [get_price,
             button("PriceMinus", tl(M + 316, y, 120, 120), "@surface", icon="remove"),
             input_field("InputPrice", tl(M + 452, y, 396, 120), "UI_SimUI_Price", content="DecimalNumber", limit=8),
             button("PricePlus", tl(W - M - 120, y, 120, 120), "@surface", icon="add")]
    y += 136
    third = 300
    kids += [button("Leave", tl(M, y, third, 120), "@surface", caption_id="UI_SimUI_Leave"),
             button("Order", tl(M + third + 16, y, W - 2 * M - third - 16, 120), "@accent",
                    caption_id="UI_SimUI_Order", text_color="@background", size=44)]
    y += 120
    assert y + 24 <= H - TOP, y
    # The price menu above its button, over a full-screen catcher.
    mh = 4 * 120 + 3 * 8 + 32
    menu_items = [label_item("Item%d" % i, tl(16, 16 + i * 128, 268, 120), tid, lockable=True)
                  for i, tid in enumerate(["UI_SimUI_GetPrice", "UI_SimUI_LimitUp", "UI_SimUI_Unchange",
                                           "UI_SimUI_LimitDown"])]
    kids.append(node("PriceMenuBg", fill(0, -TOP, 0, 0), [image("#00000066", raycast=True)], active=False))
    kids.append(node("PriceMenu", tl(M, price_y - mh - 8, 300, mh), [image("@raised", CARD)], menu_items,
                     active=False))
    content = node("Viewport", fill(0, TOP, 0, 0), children=[node("Content", fill(), children=kids)])

    dlg_w, dlg_h = 936, 1000
    rows = [("Product", "UI_SimUI_ConfirmProduct"), ("KindDeal", "UI_SimUI_ConfirmKind"),
            ("Condition", "UI_SimUI_ConfirmCondition"), ("Amount", "UI_SimUI_ConfirmAmount"),
            ("Price", None)]
    dlg_kids = [node("Title", tl(48, 40, dlg_w - 96, 80), [label(52, text_id="UI_SimUI_ConfirmTitle",
                                                                 align="MiddleCenter", bold=True)])]
    for i, (key, tid) in enumerate(rows):
        ry = 152 + i * 128
        dlg_kids.append(node("Row" + key, tl(48, ry, dlg_w - 96, 112), [image("@surface", CARD16)], [
            node("Caption", tl(24, 0, 260, 112),
                 [label(36, color="@textSecondary", text_id=tid or "UI_SimUI_ConfirmTBuyPrice", best_fit=True)]),
            node("Value", tl(300, 0, dlg_w - 96 - 324, 112),
                 [label(40, align="MiddleRight", bold=True, best_fit=True)])]))
    dlg_kids += [button("BtnCancel", tl(48, dlg_h - 168, 404, 120), "@surface", caption_id="C_Cancel"),
                 button("BtnOk", tl(dlg_w - 48 - 404, dlg_h - 168, 404, 120), "@accent", caption_id="C_OK",
                        text_color="@background")]
    dialog = node("ConfirmOrderDlg", fill(), [{"type": "ConfirmOrderDialog",
                                               "txProduct": ref("./Panel/RowProduct/Value", "TableText"),
                                               "txKindDeal": ref("./Panel/RowKindDeal/Value", "TableText"),
                                               "txCondition": ref("./Panel/RowCondition/Value", "TableText"),
                                               "txAmount": ref("./Panel/RowAmount/Value", "TableText"),
                                               "txPriceTitle": ref("./Panel/RowPrice/Caption", "TableText"),
                                               "txPrice": ref("./Panel/RowPrice/Value", "TableText"),
                                               "btnOk": ref("./Panel/BtnOk"), "btnCancel": ref("./Panel/BtnCancel")}],
                  [node("Mask", fill(), [image("#000000B3", raycast=True)]),
                   node("Panel", {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                                  "anchoredPosition": [0, 0], "sizeDelta": [dlg_w, dlg_h]},
                        [image("@raised", CARD)], dlg_kids)], active=False)
    loading = node("Loading", fill(), [image("#000000B3", raycast=True)],
                   [node("Icon", {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                                  "anchoredPosition": [0, 40], "sizeDelta": [160, 160]},
                         [label(120, color="@accent", text=ICONS["sync"], align="MiddleCenter", font=ICON)]),
                    node("Caption", {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                                     "anchoredPosition": [0, -100], "sizeDelta": [600, 64]},
                         [label(40, text_id="UI_SimUI_Sending", align="MiddleCenter")])], active=False)

    c = "Viewport/Content/"
    screen = {"type": "SimulateUI", "TitleID": "UI_Hub_Simulate", "shareMenu": ref("ShareMenu", "ShareMenu"),
              "contentRT": ref("Viewport/Content"),
              "inputStockNo": ref(c + "InputStockNo", "InputField"),
              "txCompanyName": ref(c + "CompanyName", "TableText"), "btnSerch": ref(c + "BtnSearch"),
              "tradeGroup": [ref(c + "TradeKind/Trade0", "SimulateLabelItem")],
              "kindGroup": [ref(c + "TradeKind/Kind%d" % i, "SimulateLabelItem") for i in range(4)],
              "conditionGroup": [ref(c + "CondType/Cond%d" % i, "SimulateLabelItem") for i in range(3)],
              "typeGroup": [ref(c + "CondType/Type%d" % i, "SimulateLabelItem") for i in range(2)],
              "dealGroup": [ref(c + "Deal/Buy", "SimulateLabelItem"), ref(c + "Deal/Sale", "SimulateLabelItem")],
              "priceMenuGroup": [ref(c + "PriceMenu/Item%d" % i, "SimulateLabelItem") for i in range(4)],
              "getPriceBtn": ref(c + "GetPrice"), "getPriceText": ref(c + "GetPrice/Caption", "TableText"),
              "getPriceArrow": ref(c + "GetPrice/Arrow", "TableText"),
              "getPriceMenuGo": ref(c + "PriceMenu"), "getPriceBg": ref(c + "PriceMenuBg"),
              "inputUnit": ref(c + "InputUnit", "InputField"), "unitMinusBtn": ref(c + "UnitMinus"),
              "unitPlusBtn": ref(c + "UnitPlus"), "inputPrice": ref(c + "InputPrice", "InputField"),
              "priceMinusBtn": ref(c + "PriceMinus"), "pricePlusBtn": ref(c + "PricePlus"),
              "titleGo": ref(c + "Quote/Live"), "txTitlePrice": ref(c + "Quote/Live/Title/Price", "TableText"),
              "txTitleChange": ref(c + "Quote/Live/Title/Change", "TableText"), "quoteEmptyGo": ref(c + "Quote/Empty"),
              "lastDealInfoList": [ref(c + "Quote/Live/Deals/Deal%d" % i, "DealInfoItem") for i in range(3)],
              "bestFiveBuys": [ref(c + "Quote/Live/Buys/Row%d" % i, "BestFivePriceItem") for i in range(5)],
              "bestFiveSales": [ref(c + "Quote/Live/Sales/Row%d" % i, "BestFivePriceItem") for i in range(5)],
              "stockLoanRateBar": ref(c + "Quote/Live/RateBar", "Slider"),
              "txTotalBuyCount": ref(c + "Quote/Live/TotalBuy", "TableText"),
              "txTotalSaleCount": ref(c + "Quote/Live/TotalSale", "TableText"),
              "orderBtn": ref(c + "Order"), "cancelOrderBtn": ref(c + "Leave"), "loadingGo": ref("Loading"),
              "confirmOrderDlg": ref("ConfirmOrderDlg", "ConfirmOrderDialog")}
    root = screen_root("SimulateUI", [screen],
                       [node("Background", fill(), [image("@background")]), content,
                        {"$template": "Prefabs/UI/Common/ShareMenu", "name": "ShareMenu"}, dialog, loading])
    return finish(root)


# ---- AccountUI ------------------------------------------------------------------------------------------------

def account_ui():
    kids = []
    y = 24
    dial_h = 320
    dial = [node("Scale", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5],
                           "anchoredPosition": [0, 40], "sizeDelta": [720, 4]}, [image("@divider")]),
            node("Pointer", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                             "anchoredPosition": [0, 40], "sizeDelta": [8, 170]}, [image("@accent")]),
            node("Hub", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5],
                         "anchoredPosition": [0, 40], "sizeDelta": [32, 32]}, [image("@accent", PILL)]),
            node("Low", tl(24, dial_h - 72, 200, 48), [label(30, color="@textSecondary", text="-100%")]),
            node("High", tl(984 - 224, dial_h - 72, 200, 48), [label(30, color="@textSecondary", text="+100%",
                                                                     align="MiddleRight")]),
            node("TotalPL", tl(24, 16, 936, 64), [label(44, bold=True, align="MiddleCenter", rich=True,
                                                        best_fit=True)])]
    kids.append(node("Dial", tl(M, y, W - 2 * M, dial_h), [image("@surface", CARD)], dial))
    y += dial_h + 16
    figures = [("Cash", "UI_AcctUI_SCash"), ("Securities", "UI_AcctUI_SSecurities"),
               ("NetAssets", "UI_AcctUI_SNetAssets"), ("ProfitLose", "UI_AcctUI_SProfitLose"),
               ("DailyQuota", "UI_AcctUI_SDailyQuota"), ("Settlement", "UI_AcctUI_SSettlement"),
               ("LoanCash", "UI_AcctUI_SLoanCash")]
    rows = []
    for i, (name, tid) in enumerate(figures):
        rows.append(node(name, tl(24, 16 + i * 76, 936, 76), children=[
            node("Caption", tl(0, 0, 400, 76), [label(36, color="@textSecondary", text_id=tid, best_fit=True)]),
            node("Value", tl(400, 0, 536, 76), [label(40, bold=True, align="MiddleRight", best_fit=True)])]))
    fh = 32 + len(figures) * 76
    kids.append(node("Figures", tl(M, y, W - 2 * M, fh), [image("@surface", CARD)], rows))
    y += fh + 16
    half = (W - 2 * M - 16) // 2
    pages = [("OrderCheck", "UI_AcctUI_BOrderCheck", "receipt_long"), ("DealCheck", "UI_AcctUI_BDealCheck", "info"),
             ("Unrealized", "UI_AcctUI_BUnrealizePL", "summarize"), ("Realized", "UI_AcctUI_BRealizePL", "event"),
             ("Settlement", "UI_AcctUI_BSettlement", "refresh"), ("Storage", "UI_AcctUI_BStorage", "shopping_cart")]
    for i, (name, tid, icon) in enumerate(pages):
        bx, by = M + (i % 2) * (half + 16), y + (i // 2) * 136
        b = node("Btn" + name, tl(bx, by, half, 120), [image("@surface", CARD16, raycast=True)], [
            icon_node("Icon", tl(24, 24, 72, 72), icon, 60, "@accent"),
            node("Caption", tl(112, 0, half - 136, 120), [label(40, text_id=tid, bold=True, best_fit=True)])])
        kids.append(b)
    y += 3 * 136
    assert y <= H - TOP, y

    # The statement sheet over the summary: the middle line, the page's filters and totals, the rows (cards
    # of up to 12 cells, the holdings' four order and deal cells, the row buttons) and the pager.
    sheet_h = H - TOP
    row_h = 12 + 3 * 104 + 120 + 12
    list_top, list_bottom = 304, 168
    cells = []
    for c in range(12):
        cx, cy = 24 + (c % 3) * 312, 12 + (c // 3) * 104
        cells.append(node("C%d" % c, tl(cx, cy, 296, 104), children=[
            node("Title", tl(0, 0, 296, 48), [label(30, color="@textSecondary", best_fit=True)]),
            node("Value", tl(0, 48, 296, 56), [label(36, best_fit=True)])]))
    hold_w = (936 - 3 * 16) // 4
    hold = [node(name, tl(i * (hold_w + 16), 0, hold_w, 104), children=[
        node("Title", tl(0, 0, hold_w, 48), [label(30, color="@textSecondary", text_id=tid, best_fit=True)]),
        node("Value", tl(0, 48, hold_w, 56), [label(36, best_fit=True)])])
        for i, (name, tid) in enumerate([("BuyOrder", "UI_AcctUI_HoldBuyOrder"), ("BuyDeal", "UI_AcctUI_HoldBuyDeal"),
                                         ("SaleOrder", "UI_AcctUI_HoldSaleOrder"),
                                         ("SaleDeal", "UI_AcctUI_HoldSaleDeal")])]
    bx = W - 2 * M - 24 - 240
    sheet_rows = []
    for r in range(15):
        n = node("Row%d" % r, tl(M, r * (row_h + 16), W - 2 * M, row_h), [image("@surface", CARD16)],
                 json.loads(json.dumps(cells)) +
                 [node("Hold", tl(24, 12 + 2 * 104, 936, 104), children=json.loads(json.dumps(hold)), active=False),
                  button("BtnDetail", tl(bx - 256, row_h - 132, 240, 120), "@raised",
                         caption_id="UI_AcctUI_Detail", text_color="@accent", active=False),
                  button("BtnModify", tl(bx, row_h - 132, 240, 120), "@raised",
                         caption_id="UI_AcctUI_Modify", text_color="@accent", active=False),
                  button("BtnOrder", tl(bx, row_h - 132, 240, 120), "@raised",
                         caption_id="UI_AcctUI_Order", text_color="@accent", active=False)])
        sheet_rows.append(n)
    content_h = 15 * (row_h + 16)
    chip_w = 144
    chips = [label_item(name, tl(0, 0, chip_w, 120), tid) for name, tid in
             [("All", "UI_AcctUI_FilterAll"), ("Modifiable", "UI_AcctUI_FilterModify"), ("Stock", "C_Stock"),
              ("LoanStock", "C_LoanStock"), ("StockLoan", "C_StockLoan"), ("DayTrading", "C_DayTrading")]]
    filters = node("Filters", tl(M, 168, W - 2 * M, 120),
                   [{"type": "HorizontalLayoutGroup", "childAlignment": "MiddleLeft", "spacing": 16,
                     "childForceExpandWidth": False, "childControlWidth": False, "childControlHeight": False}],
                   chips + [button("Total", tl(0, 0, 168, 120), "@raised", caption_id="UI_AcctUI_BTotal",
                                   text_color="@accent")], active=False)
    # The totals of a profit page, over the sheet.
    tw, th = W - 2 * M, 944
    total_lines = [("LineOne", None), ("Cost", "UI_AcctUI_TolCost"), ("Profit", "UI_AcctUI_TolProfit"),
                   ("Fee", "UI_AcctUI_TolFee"), ("EstimateFee", "UI_AcctUI_TolEstimateFee")]
    total_kids = [node("Title", tl(48, 40, tw - 96, 80), [label(52, text_id="UI_AcctUI_TolTitle", bold=True,
                                                                align="MiddleCenter")])]
    for i, (name, tid) in enumerate(total_lines):
        total_kids.append(node(name, tl(48, 152 + i * 112, tw - 96, 104), [image("@surface", CARD16)], [
            node("Caption", tl(24, 0, 400, 104), [label(38, color="@textSecondary", text_id=tid, best_fit=True)]),
            node("Value", tl(424, 0, tw - 96 - 448, 104), [label(44, bold=True, align="MiddleRight", rich=True,
                                                                 best_fit=True)])]))
    total_kids.append(button("Confirm", tl(48, th - 168, tw - 96, 120), "@accent", caption_id="C_OK",
                             text_color="@background"))
    total = node("TotalPanel", fill(), [{"type": "AcctTotalInfoPanel", "btnConfirm": ref("./Panel/Confirm"),
                                         "txLineOneTitle": ref("./Panel/LineOne/Caption", "TableText"),
                                         "txLineOne": ref("./Panel/LineOne/Value", "TableText"),
                                         "txCost": ref("./Panel/Cost/Value", "TableText"),
                                         "txProfit": ref("./Panel/Profit/Value", "TableText"),
                                         "txFee": ref("./Panel/Fee/Value", "TableText"),
                                         "txEstimateFee": ref("./Panel/EstimateFee/Value", "TableText"),
                                         "estimateFeeGo": ref("./Panel/EstimateFee")}],
                 [node("Mask", fill(), [image("#000000B3", raycast=True)]),
                  node("Panel", {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                                 "anchoredPosition": [0, 0], "sizeDelta": [tw, th]}, [image("@raised", CARD)],
                       total_kids)], active=False)
    sheet = node("Sheet", fill(0, TOP, 0, 0), [image("@background", raycast=True)], [
        node("Middle", tl(M, 16, W - 2 * M, 136), [image("@surface", CARD16)], [
            node("Text", fill(24, 8, 24, 8), [label(36, wrap=True, best_fit=True)])]),
        filters,
        node("List", fill(0, list_top, 0, list_bottom), [image("#00000001", raycast=True), {"type": "Mask"},
                                                         {"type": "CanvasGroup"},
                                                         {"type": "TweenAnimation", "id": "RefreshFade",
                                                          "animationType": "Fade", "duration": 0.25,
                                                          "endValueFloat": 0, "isFrom": True, "autoPlay": False,
                                                          "isIndependentUpdate": True, "easeType": "OutQuad"},
                                                         {"type": "ScrollRect", "content": ref("./Content"),
                                                          "viewport": ref("./"), "horizontal": False,
                                                          "vertical": True}],
             [node("Content", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                               "anchoredPosition": [0, 0], "sizeDelta": [0, content_h]}, children=sheet_rows)]),
        node("Empty", fill(M, list_top, M, list_bottom), [label(40, color="@textSecondary",
                                                                text_id="UI_AcctUI_SheetEmpty",
                                                                align="MiddleCenter")], active=False),
        node("Paging", {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 24],
                        "sizeDelta": [-2 * M, 120]}, children=[
            button("Prev", tl(0, 0, 120, 120), "@surface", icon="chevron_left"),
            node("Page", tl(136, 0, 440, 120), [label(40, align="MiddleCenter", best_fit=True)]),
            button("Next", tl(592, 0, 120, 120), "@surface", icon="chevron_right"),
            button("Refresh", tl(984 - 256, 0, 256, 120), "@surface", caption_id="UI_AcctUI_Refresh")]),
        total],
        active=False)
    # The change panel over the order sheet: the order, the three actions, the stock's book, the editor.
    pw, ph = W - 2 * M, 1560
    third = (pw - 96 - 32) // 3
    book_y = 344
    book = [node("BuyHead", tl(0, 0, 456, 48), [label(30, color="@textSecondary", text_id="UI_SimUI_BestBuy",
                                                     align="MiddleRight")]),
            node("SaleHead", tl(480, 0, 456, 48), [label(30, color="@textSecondary", text_id="UI_SimUI_BestSale")]),
            node("Buys", tl(0, 48, 456, 280), children=[best_five_row("Row%d" % i, i * 56, True) for i in range(5)]),
            node("Sales", tl(480, 48, 456, 280), children=[best_five_row("Row%d" % i, i * 56, False)
                                                           for i in range(5)]),
            node("Divider", tl(467, 16, 2, 312), [image("@divider")]),
            node("TotalBuy", tl(0, 332, 200, 48), [label(30, color="@textSecondary", best_fit=True)]),
            node("RateBar", tl(208, 350, 520, 12),
                 [image("@fall"), {"type": "Slider", "fillRect": ref("./Fill"), "minValue": 0,
                                   "maxValue": 1, "value": 0.5, "interactable": False}],
                 [node("Fill", {"anchorMin": [0, 0], "anchorMax": [0.5, 1], "pivot": [0, 0.5],
                                "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}, [image("@rise")])]),
            node("TotalSale", tl(736, 332, 200, 48), [label(30, color="@textSecondary", align="MiddleRight",
                                                            best_fit=True)])]
    ed_y = book_y + 400
    panel_kids = [
        node("TopInfo", tl(48, 40, pw - 96, 136), [label(40, bold=True, wrap=True, best_fit=True)]),
        label_item("Delete", tl(48, 200, third, 120), "UI_AcctUI_ModifyDelete"),
        label_item("Amount", tl(48 + third + 16, 200, third, 120), "UI_AcctUI_ModifyAmount"),
        label_item("Price", tl(48 + 2 * (third + 16), 200, third, 120), "UI_AcctUI_ModifyPrice"),
        node("Book", tl(24, book_y, pw - 48, 384), [image("@surface", CARD16)], book),
        node("AmountGo", tl(48, ed_y, pw - 96, 120), children=[
            node("Caption", tl(0, 0, 300, 120), [label(40, color="@textSecondary", text_id="UI_AcctUI_ModifyLots",
                                                       best_fit=True)]),
            input_field("NewAmount", tl(316, 0, pw - 96 - 316, 120), "UI_SimUI_Unit", limit=5)], active=False),
        node("PriceGo", tl(48, ed_y, pw - 96, 256), children=[
            node("Caption", tl(0, 0, 300, 120), [label(40, color="@textSecondary", text_id="UI_AcctUI_ModifyOld",
                                                       best_fit=True)]),
            node("Original", tl(316, 0, pw - 96 - 316, 120), [label(44, bold=True, align="MiddleRight",
                                                                   best_fit=True)]),
            button("Minus", tl(0, 136, 120, 120), "@surface", icon="remove"),
            input_field("NewPrice", tl(136, 136, pw - 96 - 272, 120), "UI_SimUI_Price", content="DecimalNumber",
                        limit=8),
            button("Plus", tl(pw - 96 - 120, 136, 120, 120), "@surface", icon="add")], active=False),
        node("Tip", tl(48, ed_y + 280, pw - 96, 200), [label(36, color="@textSecondary", wrap=True, best_fit=True,
                                                             align="MiddleCenter")]),
        button("Cancel", tl(48, ph - 168, (pw - 112) // 2, 120), "@surface", caption_id="C_Cancel"),
        button("Confirm", tl(64 + (pw - 112) // 2, ph - 168, (pw - 112) // 2, 120), "@accent", caption_id="C_OK",
               text_color="@background")]
    mp = "Sheet/ModifyPanel/Panel/"
    modify = node("ModifyPanel", fill(), [{"type": "AcctModifyOrderPanel",
                                           "txTopInfo": ref("./Panel/TopInfo", "TableText"),
                                           "actionLabels": [ref("./Panel/Delete", "SimulateLabelItem"),
                                                            ref("./Panel/Amount", "SimulateLabelItem"),
                                                            ref("./Panel/Price", "SimulateLabelItem")],
                                           "amountGo": ref("./Panel/AmountGo"),
                                           "newAmount": ref("./Panel/AmountGo/NewAmount", "InputField"),
                                           "priceGo": ref("./Panel/PriceGo"),
                                           "originalPrice": ref("./Panel/PriceGo/Original", "TableText"),
                                           "newPrice": ref("./Panel/PriceGo/NewPrice", "InputField"),
                                           "btnPlus": ref("./Panel/PriceGo/Plus"),
                                           "btnMinus": ref("./Panel/PriceGo/Minus"),
                                           "txTipMessage": ref("./Panel/Tip", "TableText"),
                                           "btnConfirm": ref("./Panel/Confirm"), "btnCancel": ref("./Panel/Cancel"),
                                           "bestFiveBuys": [ref("./Panel/Book/Buys/Row%d" % i, "BestFivePriceItem")
                                                            for i in range(5)],
                                           "bestFiveSales": [ref("./Panel/Book/Sales/Row%d" % i, "BestFivePriceItem")
                                                             for i in range(5)],
                                           "stockLoanRateBar": ref("./Panel/Book/RateBar", "Slider"),
                                           "txTotalBuyCount": ref("./Panel/Book/TotalBuy", "TableText"),
                                           "txTotalSaleCount": ref("./Panel/Book/TotalSale", "TableText")}],
                  [node("Mask", fill(), [image("#000000B3", raycast=True)]),
                   node("Panel", {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                                  "anchoredPosition": [0, 0], "sizeDelta": [pw, ph]}, [image("@raised", CARD)],
                        panel_kids)])
    sheet["children"].append(modify)
    # The realised-profit search over everything.
    sw, sh = W - 2 * M, 1100
    ow = (sw - 96 - 32) // 3
    opts = []
    for i, tid in enumerate(["UI_AcctUI_FSearchToday", "UI_AcctUI_FSearch3Day", "UI_AcctUI_FSearchWeek",
                             "UI_AcctUI_FSearchMouth", "UI_AcctUI_FSearchCustom"]):
        opts.append(label_item("Option%d" % i, tl(48 + (i % 3) * (ow + 16), 176 + (i // 3) * 136, ow, 120), tid))
    half_in = (sw - 96 - 16) // 2
    search_kids = [
        node("Title", tl(48, 40, sw - 96, 80), [label(52, text_id="UI_AcctUI_BRealizePL", bold=True,
                                                      align="MiddleCenter")]),
        node("State", tl(48, 112, sw - 96, 56), [label(36, color="@textSecondary", align="MiddleCenter",
                                                       best_fit=True)]),
    ] + opts + [
        node("Custom", tl(48, 464, sw - 96, 120), children=[
            input_field("Begin", tl(0, 0, half_in, 120), "UI_AcctUI_SearchBegin", content="Standard", limit=10),
            input_field("End", tl(half_in + 16, 0, half_in, 120), "UI_AcctUI_SearchEnd", content="Standard",
                        limit=10)], active=False),
        node("Error", tl(48, 608, sw - 96, 120), children=[
            node("Text", fill(), [label(36, color="@accent", wrap=True, best_fit=True, align="MiddleCenter")])],
             active=False),
        button("Close", tl(48, sh - 168, (sw - 112) // 2, 120), "@surface", caption_id="C_Cancel"),
        button("Search", tl(64 + (sw - 112) // 2, sh - 168, (sw - 112) // 2, 120), "@accent",
               caption_id="UI_AcctUI_Search", text_color="@background")]
    search = node("SearchPanel", fill(), [{"type": "AcctSearchPanel",
                                            "dateOptions": [ref("./Panel/Option%d" % i, "SimulateLabelItem")
                                                            for i in range(5)],
                                            "txCurDateState": ref("./Panel/State", "TableText"),
                                            "customDateGo": ref("./Panel/Custom"),
                                            "inputBeginDate": ref("./Panel/Custom/Begin", "InputField"),
                                            "inputEndDate": ref("./Panel/Custom/End", "InputField"),
                                            "errMsgGo": ref("./Panel/Error"),
                                            "txErrorMsg": ref("./Panel/Error/Text", "TableText"),
                                            "searchBtn": ref("./Panel/Search"), "closeBtn": ref("./Panel/Close")}],
                  [node("Mask", fill(), [image("#000000B3", raycast=True)]),
                   node("Panel", {"anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
                                  "anchoredPosition": [0, 0], "sizeDelta": [sw, sh]}, [image("@raised", CARD)],
                        search_kids)], active=False)
    c = "Viewport/Content/"
    screen = {"type": "AccountUI", "modifyOrderPanel": ref("Sheet/ModifyPanel", "AcctModifyOrderPanel"),
              "acctSearchPanel": ref("SearchPanel", "AcctSearchPanel"), "TitleID": "UI_AcctUI_TMain", "shareMenu": ref("ShareMenu", "ShareMenu"),
              "rtTpPointer": ref(c + "Dial/Pointer"),
              "txTotalPL": ref(c + "Dial/TotalPL", "TableText"),
              "pageButtons": [ref(c + "Btn" + name) for name, _, _ in pages],
              "sheetGo": ref("Sheet"), "txMiddleInfo": ref("Sheet/Middle/Text", "TableText"),
              "emptyGo": ref("Sheet/Empty"),
              "sheetRows": [ref("Sheet/List/Content/Row%d" % r) for r in range(15)],
              "btnPrev": ref("Sheet/Paging/Prev"), "btnNext": ref("Sheet/Paging/Next"),
              "btnRefresh": ref("Sheet/Paging/Refresh"), "txPage": ref("Sheet/Paging/Page", "TableText"),
              "filterGo": ref("Sheet/Filters"),
              "filterLabels": [ref("Sheet/Filters/" + n, "SimulateLabelItem")
                               for n in ["All", "Modifiable", "Stock", "LoanStock", "StockLoan", "DayTrading"]],
              "btnTotal": ref("Sheet/Filters/Total"), "listRT": ref("Sheet/List"), "emptyRT": ref("Sheet/Empty"),
              "totalPanel": ref("Sheet/TotalPanel", "AcctTotalInfoPanel")}
    for name, _ in figures:
        screen["tx" + name] = ref(c + "Figures/" + name + "/Value", "TableText")
    content = node("Viewport", fill(0, TOP, 0, 0), children=[node("Content", fill(), children=kids)])
    root = screen_root("AccountUI", [screen],
                       [node("Background", fill(), [image("@background")]), content, sheet,
                        {"$template": "Prefabs/UI/Common/ShareMenu", "name": "ShareMenu"}, search])
    return finish(root)


def write(name, tree):
    path = os.path.join("assets/Resources/Prefabs/UI", name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(tree, f, ensure_ascii=False, indent=1)
        f.write("\n")


if __name__ == "__main__":
    write("SimulateUI", simulate_ui())
    write("AccountUI", account_ui())
