#!/usr/bin/env python3
"""The result screens: their pictures and the panel template.

Writes (relative to the repository root):
  assets/Prefabs/UI/NewResultPanel/*.svg
  assets/Prefabs/UI/NewResultPanel/NewResultPanel.json

Laid out for the 1080 x 1920 portrait canvas: the win card (hero, gift track, payout, five-fold video,
next), the loss card (fallen hero, replay, video skip), the gift box popup, the coin counter and the
home button. Run `python3 tools/art/results_art.py` again after changing anything here.
"""
import json
import os
from uipalette import OUTLINE, CREAM, FRAME, FRAME_DARK, TEXT, GREEN, GREEN_DARK, ORANGE, ORANGE_DARK, RED, RED_DARK, GOLD, GOLD_DARK, WHITE, svg  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
NAME = "NewResultPanel"
FOLDER = "Prefabs/UI/" + NAME
OUT_DIR = os.path.join(ROOT, "assets", FOLDER)



def pill_button(fill, dark):
    return svg(240, 120, f"""<rect x="5" y="11" width="230" height="104" rx="40" fill="{dark}"/>
<rect x="5" y="5" width="230" height="100" rx="40" fill="{fill}" stroke="{OUTLINE}" stroke-width="7"/>
<rect x="26" y="16" width="188" height="22" rx="11" fill="{WHITE}" opacity="0.35"/>""")


def round_button(fill, dark, glyph):
    return svg(160, 160, f"""<circle cx="80" cy="86" r="72" fill="{dark}"/>
<circle cx="80" cy="78" r="72" fill="{fill}" stroke="{OUTLINE}" stroke-width="7"/>
<ellipse cx="80" cy="36" rx="44" ry="14" fill="{WHITE}" opacity="0.35"/>
{glyph}""")


HOME_GLYPH = f"""<path d="M40 82 L80 46 L120 82 L110 82 L110 116 L90 116 L90 94 L70 94 L70 116 L50 116 L50 82 Z"
 fill="{WHITE}" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>"""

ROOM_GLYPH = f"""<rect x="44" y="62" width="72" height="52" rx="6" fill="{WHITE}" stroke="{OUTLINE}" stroke-width="6"/>
<path d="M36 66 L80 36 L124 66" fill="none" stroke="{OUTLINE}" stroke-width="8" stroke-linecap="round" stroke-linejoin="round"/>
<rect x="58" y="76" width="18" height="18" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="4"/>
<rect x="86" y="80" width="18" height="34" fill="{FRAME}" stroke="{OUTLINE}" stroke-width="4"/>"""

ART = {
    "panel_frame": svg(200, 200, f"""<rect x="6" y="14" width="188" height="180" rx="52" fill="{OUTLINE}" opacity="0.55"/>
<rect x="6" y="6" width="188" height="182" rx="52" fill="{FRAME}"/>
<rect x="22" y="22" width="156" height="150" rx="38" fill="{CREAM}"/>
<rect x="32" y="30" width="136" height="22" rx="11" fill="{WHITE}" opacity="0.5"/>"""),
    "inset": svg(120, 120, f"""<rect x="4" y="4" width="112" height="112" rx="30" fill="#f1dcb5" stroke="#d8b888" stroke-width="6"/>"""),
    "ribbon_green": svg(760, 180, f"""<path d="M10 70 L90 70 L90 160 L50 140 L10 160 Z" fill="{GREEN_DARK}" stroke="{OUTLINE}" stroke-width="7" stroke-linejoin="round"/>
<path d="M750 70 L670 70 L670 160 L710 140 L750 160 Z" fill="{GREEN_DARK}" stroke="{OUTLINE}" stroke-width="7" stroke-linejoin="round"/>
<path d="M70 24 Q380 2 690 24 L690 136 Q380 114 70 136 Z" fill="{GREEN}" stroke="{OUTLINE}" stroke-width="8" stroke-linejoin="round"/>
<path d="M96 40 Q380 22 664 40" fill="none" stroke="{WHITE}" stroke-width="10" stroke-linecap="round" opacity="0.35"/>"""),
    "ribbon_red": svg(760, 180, f"""<path d="M10 70 L90 70 L90 160 L50 140 L10 160 Z" fill="{RED_DARK}" stroke="{OUTLINE}" stroke-width="7" stroke-linejoin="round"/>
<path d="M750 70 L670 70 L670 160 L710 140 L750 160 Z" fill="{RED_DARK}" stroke="{OUTLINE}" stroke-width="7" stroke-linejoin="round"/>
<path d="M70 24 Q380 2 690 24 L690 136 Q380 114 70 136 Z" fill="{RED}" stroke="{OUTLINE}" stroke-width="8" stroke-linejoin="round"/>
<path d="M96 40 Q380 22 664 40" fill="none" stroke="{WHITE}" stroke-width="10" stroke-linecap="round" opacity="0.35"/>"""),
    "rays": svg(400, 400, "\n".join(
        f'<path d="M200 200 L{200 + 200 * c:.1f} {200 + 200 * s:.1f} L{200 + 200 * c2:.1f} {200 + 200 * s2:.1f} Z" fill="{GOLD}" opacity="0.45"/>'
        for c, s, c2, s2 in [
            (__import__("math").cos(a), __import__("math").sin(a), __import__("math").cos(a + 0.26), __import__("math").sin(a + 0.26))
            for a in [i * 0.5236 + 0.13 for i in range(12)]]) + f'\n<circle cx="200" cy="200" r="120" fill="{GOLD}" opacity="0.35"/>'),
    "btn_green": pill_button(GREEN, GREEN_DARK),
    "btn_orange": pill_button(ORANGE, ORANGE_DARK),
    "btn_home": round_button(ORANGE, ORANGE_DARK, HOME_GLYPH),
    "btn_room": round_button(GREEN, GREEN_DARK, ROOM_GLYPH),
    "icon_video": svg(120, 90, f"""<rect x="6" y="10" width="80" height="70" rx="16" fill="{WHITE}" stroke="{OUTLINE}" stroke-width="6"/>
<path d="M86 34 L114 18 L114 72 L86 56 Z" fill="{WHITE}" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>
<path d="M36 30 L60 45 L36 60 Z" fill="{RED}"/>"""),
    "icon_replay": svg(100, 100, f"""<path d="M50 16 A34 34 0 1 1 17 58" fill="none" stroke="{OUTLINE}" stroke-width="20" stroke-linecap="round"/>
<path d="M50 16 A34 34 0 1 1 17 58" fill="none" stroke="{WHITE}" stroke-width="10" stroke-linecap="round"/>
<path d="M48 2 L70 18 L48 34 Z" fill="{WHITE}" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>"""),
    "coin": svg(100, 100, f"""<circle cx="50" cy="54" r="42" fill="{GOLD_DARK}" stroke="{OUTLINE}" stroke-width="6"/>
<circle cx="50" cy="48" r="42" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="6"/>
<circle cx="50" cy="48" r="28" fill="none" stroke="{GOLD_DARK}" stroke-width="6"/>
<path d="M36 30 Q50 20 64 30" fill="none" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.6"/>"""),
    "coin_pill": svg(300, 100, f"""<rect x="4" y="10" width="292" height="84" rx="42" fill="{OUTLINE}" opacity="0.6"/>
<rect x="4" y="6" width="292" height="84" rx="42" fill="#3b2a1f" stroke="{OUTLINE}" stroke-width="6"/>"""),
    "plus": svg(80, 80, f"""<circle cx="40" cy="42" r="34" fill="{GREEN_DARK}"/>
<circle cx="40" cy="38" r="34" fill="{GREEN}" stroke="{OUTLINE}" stroke-width="6"/>
<path d="M40 22 L40 54 M24 38 L56 38" stroke="{WHITE}" stroke-width="10" stroke-linecap="round"/>"""),
    "bar_track": svg(200, 60, f"""<rect x="4" y="4" width="192" height="52" rx="26" fill="#5a3b24" stroke="{OUTLINE}" stroke-width="6"/>"""),
    "bar_fill": svg(200, 60, f"""<rect x="4" y="4" width="192" height="52" rx="26" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="6"/>
<rect x="18" y="12" width="164" height="12" rx="6" fill="{WHITE}" opacity="0.45"/>"""),
    "gift_slot": svg(160, 160, f"""<circle cx="80" cy="84" r="72" fill="{OUTLINE}" opacity="0.5"/>
<circle cx="80" cy="80" r="72" fill="{CREAM}" stroke="{FRAME}" stroke-width="10"/>"""),
    "question": svg(100, 100, f"""<text x="50" y="76" font-family="DejaVu Sans" font-weight="bold" font-size="80" text-anchor="middle"
 fill="{WHITE}" stroke="{OUTLINE}" stroke-width="5">?</text>"""),
    "check": svg(100, 100, f"""<circle cx="50" cy="50" r="44" fill="{GREEN}" stroke="{OUTLINE}" stroke-width="6"/>
<path d="M28 52 L44 68 L74 34" fill="none" stroke="{WHITE}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>"""),
    "gift_base": svg(320, 240, f"""<rect x="20" y="20" width="280" height="214" rx="18" fill="#a3201b" stroke="{OUTLINE}" stroke-width="8"/>
<rect x="20" y="20" width="280" height="44" fill="{OUTLINE}" opacity="0.25"/>
<rect x="136" y="20" width="48" height="214" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="7"/>
<rect x="40" y="80" width="18" height="130" rx="9" fill="{WHITE}" opacity="0.25"/>"""),
    "gift_lid": svg(360, 220, f"""<path d="M180 96 C120 10 60 30 84 80 C96 100 150 100 180 96 Z" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="8" stroke-linejoin="round"/>
<path d="M180 96 C240 10 300 30 276 80 C264 100 210 100 180 96 Z" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="8" stroke-linejoin="round"/>
<rect x="8" y="96" width="344" height="110" rx="20" fill="{RED}" stroke="{OUTLINE}" stroke-width="8"/>
<rect x="150" y="96" width="60" height="110" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="7"/>
<rect x="28" y="110" width="110" height="18" rx="9" fill="{WHITE}" opacity="0.35"/>"""),
    "teaser_frame": svg(180, 180, f"""<circle cx="90" cy="96" r="80" fill="{OUTLINE}" opacity="0.55"/>
<circle cx="90" cy="90" r="80" fill="{CREAM}" stroke="{FRAME}" stroke-width="12"/>
<ellipse cx="90" cy="44" rx="46" ry="14" fill="{WHITE}" opacity="0.5"/>"""),
    "icon_change": svg(90, 90, f"""<circle cx="45" cy="45" r="40" fill="{ORANGE}" stroke="{OUTLINE}" stroke-width="6"/>
<path d="M26 40 A20 20 0 0 1 62 34 M64 50 A20 20 0 0 1 28 56" fill="none" stroke="{WHITE}" stroke-width="8" stroke-linecap="round"/>
<path d="M56 22 L68 36 L52 40 Z M34 68 L22 54 L38 50 Z" fill="{WHITE}"/>"""),
    # A won level's stars and a lost level's rain cloud.
    "star": svg(200, 200, f"""<path d="M100 14 L126 72 L188 78 L141 120 L155 182 L100 150 L45 182 L59 120 L12 78 L74 72 Z"
 fill="{GOLD}" stroke="{OUTLINE}" stroke-width="10" stroke-linejoin="round"/>
<path d="M100 40 L116 78 L148 82" fill="none" stroke="{WHITE}" stroke-width="9" stroke-linecap="round" opacity="0.55"/>
<path d="M100 150 L45 182 L59 120 Z" fill="{GOLD_DARK}" opacity="0.45"/>"""),
    "rain_cloud": svg(320, 240, f"""<path d="M70 130 C34 130 18 108 18 88 C18 62 40 46 64 48 C72 22 98 8 126 8 C158 8 182 28 190 54
 C202 44 218 40 234 42 C268 46 290 72 288 100 C286 120 270 132 248 132 Z" fill="#8d96a3" stroke="{OUTLINE}" stroke-width="9" stroke-linejoin="round"/>
<path d="M56 84 C60 70 72 62 86 62" fill="none" stroke="{WHITE}" stroke-width="9" stroke-linecap="round" opacity="0.4"/>
<path d="M90 160 L80 190 M150 170 L140 204 M210 160 L200 190 M120 200 L112 226 M180 204 L172 232" stroke="#5aa7e6"
 stroke-width="12" stroke-linecap="round"/>"""),
    "gloom": svg(400, 400, f"""<circle cx="200" cy="200" r="180" fill="#6d7787" opacity="0.35"/>
<circle cx="200" cy="200" r="120" fill="#6d7787" opacity="0.3"/>"""),
    "hand": svg(160, 200, f"""<path d="M62 18 C62 4 86 4 86 18 L86 92 L92 92 C92 78 114 78 114 92 L114 100 C116 88 138 90 138 104
 L138 150 C138 178 118 194 92 194 L74 194 C54 194 42 182 32 166 L12 128 C6 116 20 104 32 114 L62 140 Z"
 fill="{WHITE}" stroke="{OUTLINE}" stroke-width="7" stroke-linejoin="round"/>
<path d="M86 94 L86 130 M114 100 L114 132" stroke="#d8c8b8" stroke-width="5" stroke-linecap="round"/>"""),
}


# ---- template helpers ----

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), anchor_max=None, pivot=None):
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    return r


def stretch():
    return rect((0, 0), (0, 0), (0, 0), (1, 1))


def node(name, comps, children=None, active=True):
    n = {"name": name, "components": comps}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def image(sprite=None, color=None, sliced=None, raycast=False, aspect=False):
    c = {"type": "Image", "raycastTarget": raycast}
    if sprite:
        c["sprite"] = FOLDER + "/" + sprite if "/" not in sprite else sprite
    if color:
        c["color"] = color
    if sliced:
        c["imageType"] = "Sliced"
        c["sliceBorder"] = sliced
    if aspect:
        c["preserveAspect"] = True
    return c


def text(term=None, value=None, size=60, color=WHITE, outline=6, align=None, font="Bold"):
    c = {"type": "Text", "fontSize": size, "color": color, "raycastTarget": False, "font": font}
    if term:
        c["term"] = term
    else:
        c["text"] = value or ""
    if outline:
        c["outlineWidth"] = outline
        c["outlineColor"] = OUTLINE
    if align:
        c["hAlign"] = align
    return c


def button(name, pos, size, sprite, label_term=None, icon=None, label_size=64, anchor=(0.5, 0.5), active=True,
           extra=None):
    kids = []
    if icon:
        kids.append(node("Icon", [rect((-size[0] / 2 + 95, 4), (120, 90)), image(icon, aspect=True)]))
    if label_term:
        off = 50 if icon else 0
        kids.append(node("Label", [rect((off, 6), (size[0] - 60 - off * 2, size[1] - 30)),
                                   text(label_term, size=label_size)]))
    kids += extra or []
    return node(name, [rect(pos, size, anchor), image(sprite, sliced=40 if "btn_green" in sprite or "btn_orange" in sprite else None,
                                                      raycast=True),
                       {"type": "RippleButton"}], kids, active)


def card(ribbon, title_term):
    return [
        node("Frame", [stretch(), image("panel_frame", sliced=64)]),
        node("Ribbon", [rect((0, 590), (820, 194)), image(ribbon)],
             [node("Header", [rect((0, 16), (600, 120)), text(title_term, size=76, outline=7)])]),
    ]


def portrait(name, pos, size, happy=True):
    if happy:
        # Sunbeams turn slowly behind a winner.
        back = [node("Rays", [stretch(), image("rays"), {"type": "Rotate"}])]
    else:
        # A loss has its own look: no sunbeams, a grey gloom and a rain cloud over the fallen hero.
        back = [node("Gloom", [stretch(), image("gloom")])]
    front = [] if happy else [node("Cloud", [rect((0, size * 0.55), (size * 0.9, size * 0.68)), image("rain_cloud")])]
    return node(name + "Group", [rect(pos, (size + 160, size + 160))], back + [
        node(name, [rect((0, 0), (size, size)), image("Textures/UI/hero_00_icon", aspect=True)]),
    ] + front)


def stars():
    # Three stars over the hero, popped in one after another by the panel.
    spots = [(-230, 380, 130), (0, 450, 160), (230, 380, 130)]
    return node("Stars", [rect((0, 0), (940, 1260))], [
        node("Star%d" % i, [rect((x, y), (s, s)), image("star", aspect=True)]) for i, (x, y, s) in enumerate(spots)])


def coin_counter():
    return node("Coins", [rect((-190, -100), (300, 100), (1, 1)), {"type": "CurrencyInfor", "valueText": "@Coins/Value",
                                                                     "btn": "@Coins", "plus": "@Coins/Plus",
                                                                     "coinImg": "@Coins/Coin"},
                          image("coin_pill", raycast=True), {"type": "RippleButton"}], [
        node("Coin", [rect((-140, 2), (110, 110)), image("coin", aspect=True)]),
        node("Value", [rect((10, 2), (180, 84)), text(value="0", size=56, outline=5)]),
        node("Plus", [rect((146, 0), (76, 76)), image("plus")]),
    ])


def gift_progress(y):
    return node("GiftTrack", [rect((0, y), (820, 200)),
                              {"type": "ItemGiftPercent", "imgReward": "@Win/Card/GiftTrack/Slot/Reward",
                               "questionMark": "@Win/Card/GiftTrack/Slot/Question",
                               "percentGift": "@Win/Card/GiftTrack/Bar/Percent",
                               "percentGiftSymbol": "@Win/Card/GiftTrack/Bar/Symbol",
                               "announce": "@Win/Card/GiftTrack/Announce",
                               "announceFinish": "@Win/Card/GiftTrack/Slot/Done",
                               "slider": "@Win/Card/GiftTrack/Bar"},
                              image("inset", sliced=30)], [
        node("Slot", [rect((-310, 0), (170, 170)), image("gift_slot")], [
            node("Reward", [rect((0, 0), (130, 130)), image("Textures/Gifts/gift_hero_0_5", aspect=True)]),
            node("Question", [rect((40, -40), (60, 60)), image("question")], active=False),
            node("Done", [rect((48, -48), (70, 70)), image("check")], active=False),
        ]),
        node("Announce", [rect((90, 50), (560, 70)), text(value="NEW SKIN", size=48, color=TEXT, outline=0)]),
        node("Bar", [rect((90, -30), (560, 70)), image("bar_track", sliced=26),
                     {"type": "Slider", "minValue": 0, "maxValue": 100, "value": 0, "interactable": False,
                      "fillRect": "@Win/Card/GiftTrack/Bar/FillArea/Fill"}], [
            node("FillArea", [rect((0, 0), (0, 0), (0, 0), (1, 1))], [
                node("Fill", [rect((0, 0), (0, 0), (0, 0), (0, 1)), image("bar_fill", sliced=26)]),
            ]),
            node("Percent", [rect((-44, 2), (160, 64)), text(value="0", size=46, outline=5, align="Right")]),
            node("Symbol", [rect((66, 2), (60, 64)), text(value="%", size=46, outline=5, align="Left")]),
        ]),
    ])


def template():
    win = node("Win", [stretch()], [
        node("Card", [rect((0, 60), (940, 1260))], card("ribbon_green", "Level_Complete") + [
            portrait("Icon", (0, 240), 260),
            stars(),
            gift_progress(10),
            node("Reward", [rect((0, -170), (600, 130))], [
                node("Coin", [rect((-75, 0), (120, 120)), image("coin", aspect=True)]),
                node("Amount", [rect((105, 0), (240, 120)), text(value="+30", size=96, color=GOLD, outline=8,
                                                               align="Left")]),
            ]),
            button("WatchGetReward", (0, -350), (640, 170), "btn_green", "Claim_x5", "icon_video", 66),
            button("BtnClaim", (0, -520), (440, 120), "btn_orange", "Next_level", None, 56, active=False),
        ]),
        button("BtnRoom", (150, 180), (160, 160), "btn_room", anchor=(0, 0), active=False),
        node("Hand", [rect((230, 90), (150, 190), (0, 0)), image("hand")], active=False),
        button("Home", (-150, 180), (160, 160), "btn_home", anchor=(1, 0)),
        node("Teaser", [rect((120, -100), (170, 170), (0, 1)),
                        {"type": "CalculateHeroShow", "buttonClick": "@Win/Teaser/Button",
                         "imgShow": "@Win/Teaser/Button/Skin", "imgChange": "@Win/Teaser/Button/Change"}], [
            node("Button", [stretch(), image("teaser_frame", raycast=True), {"type": "RippleButton"}], [
                node("Skin", [rect((0, 0), (130, 130)), image("Textures/UI/hero_00_icon", aspect=True)]),
                node("Change", [rect((56, -56), (70, 70)), image("icon_change")]),
            ]),
        ]),
    ])
    lose = node("Lose", [stretch()], [
        node("Card", [rect((0, 60), (940, 1160))], card("ribbon_red", "Level_Failed") + [
            portrait("IconDead", (0, 230), 300, happy=False),
            node("Message", [rect((0, -30), (760, 120)), text("Result_Lose_Message", size=50, color=TEXT, outline=0)]),
            button("TryAgain", (0, -230), (640, 170), "btn_green", "Try_Again", "icon_replay", 66),
            button("Skip", (0, -420), (640, 150), "btn_orange", "Skip level", "icon_video", 58),
        ]),
        button("GoHome", (-150, 180), (160, 160), "btn_home", anchor=(1, 0)),
    ], active=False)
    gift = node("Gift", [stretch()], [
        node("Dim", [stretch(), image(color="#140c08f2", raycast=True)]),
        button("TapAnyWhere", (0, 0), (0, 0), "", anchor=(0, 0), active=False),
        node("Title", [rect((0, 620), (900, 160)), text("Gift_Box", size=100, color=GOLD, outline=9)]),
        node("Box", [rect((0, 120), (700, 700))], [
            node("Rays", [rect((0, 0), (820, 820)), image("rays")]),
            node("Bottom", [rect((0, -120), (400, 300)), image("gift_base", aspect=True)]),
            node("Top", [rect((0, 56), (440, 270), pivot=(0.5, 0.2)), image("gift_lid", aspect=True)]),
            node("SkinGift", [rect((0, 0), (440, 440))], [
                node("Portrait", [rect((0, 0), (400, 400)), image("Textures/UI/hero_00_icon", aspect=True)]),
                node("Caption", [rect((0, -290), (800, 110)), text("New_skin unlocked", size=64, outline=7)]),
            ], active=False),
            node("CoinGift", [rect((0, 0), (600, 300))], [
                node("Coin", [rect((-130, 0), (220, 220)), image("coin", aspect=True)]),
                node("Amount", [rect((110, 0), (280, 160)), text(value="400", size=120, color=GOLD, outline=9,
                                                                align="Left")]),
            ], active=False),
        ]),
        button("GetGift", (0, -400), (640, 170), "btn_green", "Open_Gift", "icon_video", 66),
        node("NoGetGift", [rect((0, -600), (600, 110)), image(color="#00000000", raycast=True),
                           {"type": "RippleButton"}],
             [node("Contain", [rect((0, 0), (600, 110)), text("NO_THANKS", size=54, outline=6)])], active=False),
    ], active=False)
    # The tap-anywhere button covers the whole screen, transparent.
    gift["children"][1] = node("TapAnyWhere", [stretch(), image(color="#00000000", raycast=True),
                                               {"type": "RippleButton"}], active=False)
    root = {
        "name": NAME,
        "components": [
            stretch(),
            {"type": NAME, "win": "@Win", "lose": "@Lose", "gift": "@Gift", "hand": "@Win/Hand",
             "icon": "@Win/Card/IconGroup/Icon", "iconDead": "@Lose/Card/IconDeadGroup/IconDead",
             "txtCoinBonus": "@Win/Card/Reward/Amount", "goHome": "@Lose/GoHome", "home": "@Win/Home",
             "btnRoom": "@Win/BtnRoom", "btnClaim": "@Win/Card/BtnClaim",
             "watchGetReward": "@Win/Card/WatchGetReward", "tryAgain": "@Lose/Card/TryAgain",
             "skip": "@Lose/Card/Skip", "skinGift": "@Gift/Box/SkinGift",
             "skinGiftIcon": "@Gift/Box/SkinGift/Portrait", "groupCoinGift": "@Gift/Box/CoinGift",
             "topPartGift": "@Gift/Box/Top", "bottomPartGift": "@Gift/Box/Bottom",
             "coinGift": "@Gift/Box/CoinGift/Amount", "contain": "@Gift/NoGetGift/Contain",
             "btnGetGift": "@Gift/GetGift", "btnTapAnyWhere": "@Gift/TapAnyWhere", "noGetGift": "@Gift/NoGetGift",
             "mainPanel": "@Win/Card", "losePanel": "@Lose/Card", "backdrop": "@Backdrop",
             "stars": ["@Win/Card/Stars/Star%d" % i for i in range(3)]},
        ],
        "children": [
            # The level as it ended, under a dim that leaves it readable.
            node("Backdrop", [stretch(), {"type": "RawImage", "raycastTarget": False}], active=False),
            node("Dim", [stretch(), image(color="#140c0899", raycast=True)]),
            win, lose, gift, coin_counter(),
        ],
    }
    return root


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, body in ART.items():
        with open(os.path.join(OUT_DIR, name + ".svg"), "w") as f:
            f.write(body)
    with open(os.path.join(OUT_DIR, NAME + ".json"), "w") as f:
        json.dump(template(), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
