#!/usr/bin/env python3
"""Menu art: the home panel's and the coin shop's pictures (SVG) and their templates.

The home's heart counter reuses the lives popup's heart, infinity sign and time pill (tools/art/lives_art.py).

Flat shapes with the dark outline of the rest of the game; UI colours from the art guide (cream panels,
brown frames, green primary buttons, orange secondary ones).
"""
import json
import os
from uipalette import OUTLINE, CREAM, FRAME, GREEN, ORANGE, RED, GOLD, GOLD_DARK  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Prefabs", "UI")
GREEN_DARK = "#2f8f33"
ORANGE_DARK = "#c9691a"


def svg(w, h, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            + body + "\n</svg>\n")


def button(fill, shade):
    # Drawn at 240 x 120 and 9-sliced by the templates (slice border 40).
    return svg(240, 120, "\n".join([
        f'  <rect x="6" y="12" width="228" height="104" rx="36" fill="{OUTLINE}"/>',
        f'  <rect x="6" y="6" width="228" height="100" rx="36" fill="{shade}" stroke="{OUTLINE}" stroke-width="8"/>',
        f'  <rect x="10" y="10" width="220" height="80" rx="32" fill="{fill}"/>',
        '  <rect x="28" y="18" width="184" height="22" rx="11" fill="#ffffff" opacity="0.35"/>',
    ]))


def panel():
    # Cream card with a brown frame, 9-sliced (slice border 60).
    return svg(200, 200, "\n".join([
        f'  <rect x="4" y="10" width="192" height="186" rx="44" fill="{OUTLINE}" opacity="0.35"/>',
        f'  <rect x="4" y="4" width="192" height="186" rx="44" fill="{FRAME}" stroke="{OUTLINE}" stroke-width="6"/>',
        f'  <rect x="22" y="22" width="156" height="150" rx="28" fill="{CREAM}"/>',
    ]))


def pill():
    return svg(200, 80, "\n".join([
        f'  <rect x="4" y="4" width="192" height="72" rx="36" fill="{OUTLINE}" opacity="0.55"/>',
        '  <rect x="14" y="12" width="172" height="16" rx="8" fill="#ffffff" opacity="0.12"/>',
    ]))


def coin():
    return svg(100, 100, "\n".join([
        f'  <circle cx="50" cy="50" r="44" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="7"/>',
        f'  <circle cx="50" cy="50" r="28" fill="none" stroke="{GOLD_DARK}" stroke-width="7"/>',
        '  <path d="M28 34 Q36 20 52 18" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.6"/>',
    ]))


def plus():
    return svg(80, 80, "\n".join([
        f'  <circle cx="40" cy="40" r="34" fill="{GREEN}" stroke="{OUTLINE}" stroke-width="6"/>',
        '  <path d="M40 22 V58 M22 40 H58" stroke="#ffffff" stroke-width="11" stroke-linecap="round"/>',
    ]))


def hand():
    # A pointing hand, finger up-left, white glove.
    body = "\n".join([
        f'  <path d="M38 10 C46 10 50 16 50 24 L50 62 L56 60 C62 58 68 62 68 68 L74 66 C80 64 86 68 86 74 '
        f'L90 73 C98 72 104 78 104 86 L104 118 C104 136 92 150 72 150 L58 150 C44 150 36 142 30 132 '
        f'L12 100 C8 92 12 84 20 84 C26 84 30 88 34 94 L26 24 C26 16 30 10 38 10 Z" '
        f'fill="#ffffff" stroke="{OUTLINE}" stroke-width="7" stroke-linejoin="round"/>',
        f'  <path d="M50 62 L52 92 M68 68 L69 94 M86 74 L86 96" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round" fill="none" opacity="0.5"/>',
    ])
    return svg(112, 158, body)


def close():
    return svg(100, 100, "\n".join([
        f'  <circle cx="50" cy="50" r="44" fill="{RED}" stroke="{OUTLINE}" stroke-width="7"/>',
        '  <path d="M32 32 L68 68 M68 32 L32 68" stroke="#ffffff" stroke-width="12" stroke-linecap="round"/>',
    ]))


def video():
    # A film-camera badge for the video offers.
    return svg(90, 64, "\n".join([
        f'  <rect x="4" y="10" width="58" height="46" rx="10" fill="#ffffff" stroke="{OUTLINE}" stroke-width="6"/>',
        f'  <path d="M62 26 L86 12 L86 54 L62 40 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>',
        f'  <path d="M24 22 L44 33 L24 44 Z" fill="{RED}"/>',
    ]))


def home_background():
    # Night wall of the levels' palette with dim towers at both sides, so the emblem stays the one
    # bright tower on the screen.
    parts = [
        '  <defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#3b2f45"/><stop offset="1" stop-color="#2a2233"/></linearGradient></defs>',
        '  <rect width="1080" height="1920" fill="url(#sky)"/>',
    ]
    for i, (x, y, r) in enumerate([(120, 220, 5), (300, 120, 3), (820, 180, 6), (960, 360, 3), (620, 90, 4),
                                   (200, 520, 3), (880, 640, 4), (80, 900, 3), (1000, 980, 5), (460, 300, 3)]):
        parts.append(f'  <circle cx="{x}" cy="{y}" r="{r}" fill="#fff3dc" opacity="{0.35 + 0.08 * (i % 4)}"/>')
    for (x, top, w) in [(-40, 1080, 300), (820, 1180, 300)]:
        parts.append(f'  <rect x="{x}" y="{top}" width="{w}" height="{1920 - top}" fill="#433b34" stroke="{OUTLINE}" stroke-width="8"/>')
        for i in range(3):
            parts.append(f'  <rect x="{x + 20 + i * 100}" y="{top - 70}" width="60" height="80" fill="#433b34" stroke="{OUTLINE}" stroke-width="8"/>')
        for row in range(6):
            y = top + 80 + row * 110
            parts.append(f'  <line x1="{x + 4}" y1="{y}" x2="{x + w - 4}" y2="{y}" stroke="#3b332d" stroke-width="6"/>')
        parts.append(f'  <rect x="{x + w / 2 - 26}" y="{top + 140}" width="52" height="90" rx="26" fill="#c98f12" opacity="0.6"/>')
    parts.append(f'  <path d="M0 1720 Q270 1660 540 1700 T1080 1680 L1080 1920 L0 1920 Z" fill="#4a3a2c" stroke="{OUTLINE}" stroke-width="8"/>')
    return svg(1080, 1920, "\n".join(parts))


def pin():
    # A pull pin, steel with a gold knob, drifting in the background.
    return svg(220, 60, "\n".join([
        f'  <rect x="8" y="22" width="160" height="16" rx="8" fill="#d9dde3" stroke="{OUTLINE}" stroke-width="5"/>',
        f'  <circle cx="186" cy="30" r="24" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="6"/>',
        f'  <circle cx="186" cy="30" r="10" fill="{GOLD_DARK}"/>',
    ]))


def cloud():
    return svg(240, 120, "\n".join([
        '  <path d="M40 100 C10 100 6 64 34 58 C30 26 72 14 92 36 C104 8 158 8 166 44 C196 34 226 58 210 86 '
        'C230 100 216 110 196 110 L40 110 Z" fill="#fff3dc" opacity="0.18"/>',
    ]))


def sats_coin():
    # The sats mark: an orange coin with a lightning bolt.
    return svg(100, 100, "\n".join([
        f'  <circle cx="50" cy="50" r="44" fill="{ORANGE}" stroke="{OUTLINE}" stroke-width="7"/>',
        f'  <circle cx="50" cy="50" r="31" fill="none" stroke="{ORANGE_DARK}" stroke-width="6"/>',
        f'  <path d="M56 16 L30 56 L48 56 L42 84 L70 42 L52 42 Z" fill="#ffffff" stroke="{OUTLINE}" stroke-width="5" stroke-linejoin="round"/>',
    ]))


def glow():
    # Soft burst turning behind the sats mark while there is something to withdraw.
    rays = []
    for i in range(8):
        rays.append(f'  <path d="M100 100 L92 8 L108 8 Z" fill="#fff3a8" opacity="0.55" transform="rotate({i * 45} 100 100)"/>')
    return svg(200, 200, "\n".join(['  <circle cx="100" cy="100" r="56" fill="#fff3a8" opacity="0.35"/>'] + rays))


def round_button(glyph):
    # A round orange button with a white glyph (the sats header's buttons).
    return svg(100, 100, "\n".join([
        f'  <circle cx="50" cy="54" r="44" fill="{OUTLINE}"/>',
        f'  <circle cx="50" cy="50" r="44" fill="{ORANGE}" stroke="{OUTLINE}" stroke-width="6"/>',
        '  <path d="M24 34 Q30 20 46 16" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.4"/>',
        glyph,
    ]))


GLYPHS = {
    # An arrow leaving a tray: take the sats out.
    "withdraw": '  <path d="M50 24 V56 M36 42 L50 26 L64 42 M28 58 V72 H72 V58" fill="none" stroke="#ffffff" '
                'stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>',
    # Three podium steps.
    "leaderboard": '  <path d="M22 76 V56 H38 V40 H62 V62 H78 V76 Z" fill="#ffffff" stroke="#ffffff" stroke-width="4" '
                   'stroke-linejoin="round"/>',
    # A wheel with spokes.
    "wheel": '  <circle cx="50" cy="50" r="24" fill="none" stroke="#ffffff" stroke-width="8"/>'
             '<path d="M50 26 V74 M26 50 H74 M33 33 L67 67 M67 33 L33 67" stroke="#ffffff" stroke-width="5"/>',
    # Three linked dots.
    "share": '  <path d="M34 50 L64 32 M34 50 L64 68" stroke="#ffffff" stroke-width="7"/>'
             '<circle cx="32" cy="50" r="10" fill="#ffffff"/><circle cx="66" cy="30" r="10" fill="#ffffff"/>'
             '<circle cx="66" cy="70" r="10" fill="#ffffff"/>',
}


FILES = {
    "HomePanel/button_green.svg": button(GREEN, GREEN_DARK),
    "HomePanel/button_orange.svg": button(ORANGE, ORANGE_DARK),
    "HomePanel/panel.svg": panel(),
    "HomePanel/pill.svg": pill(),
    "HomePanel/icon_coin.svg": coin(),
    "HomePanel/icon_plus.svg": plus(),
    "HomePanel/hand.svg": hand(),
    "HomePanel/background.svg": home_background(),
    "HomePanel/cloud.svg": cloud(),
    "HomePanel/pin.svg": pin(),
    "HomePanel/icon_sats.svg": sats_coin(),
    "HomePanel/sats_glow.svg": glow(),
    **{f"HomePanel/button_{name}.svg": round_button(g) for name, g in GLYPHS.items()},
    "CoinShopPanel/icon_close.svg": close(),
    "CoinShopPanel/icon_video.svg": video(),
}


# ---- templates ----
# The panels' object trees, laid out on the 1080 x 1920 canvas (origin lower-left, y up).

H = "Prefabs/UI/HomePanel/"
C = "Prefabs/UI/CoinShopPanel/"
L = "Prefabs/UI/BonusLifePopup/"


def rt(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def img(sprite=None, **kw):
    d = {"type": "Image"}
    if sprite:
        d["sprite"] = sprite[:-4] if sprite.endswith(".svg") else sprite
    d.update(kw)
    return d


def text(term=None, txt=None, size=60, color="#ffffff", outline=6, **kw):
    d = {"type": "Text", "fontSize": size, "color": color, "raycastTarget": False}
    if term:
        d["term"] = term
    if txt is not None:
        d["text"] = txt
    if outline:
        d.update({"outlineWidth": outline, "outlineColor": OUTLINE})
    d.update(kw)
    return d


def node(name, comps, children=None, active=None):
    n = {"name": name, "components": comps}
    if children:
        n["children"] = children
    if active is not None:
        n["active"] = active
    return n


def button(name, pos, size, sprite, label_term=None, amin=(0.5, 0.5), label_size=56, children=None):
    ch = [node("Label", [stretch(), text(term=label_term, size=label_size)])] if label_term else []
    ch += children or []
    return node(name, [rt(pos, size, amin), img(H + sprite, imageType="Sliced", sliceBorder=40),
                       {"type": "RippleButton"}], ch)


def counter(name, x, anchor, icon, text_name, plus=False):
    ch = [node("Icon", [rt((-110, 0), (110, 110)), img(H + icon, preserveAspect=True, raycastTarget=False)]),
          node(text_name, [rt((30, 0), (170, 90)), text(txt="0", size=60, outline=5)])]
    if plus:
        ch.append(node("ButtonCoinShop", [rt((150, 0), (84, 84)), img(H + "icon_plus.svg"), {"type": "RippleButton"}]))
    return node(name, [rt((x, -110), (320, 100), anchor),
                       img(H + "pill.svg", imageType="Sliced", sliceBorder=36, raycastTarget=False)], ch)


def life_counter():
    # The heart with its count (or the infinity sign) and, beside it, the time to the next heart.
    at = "@HeartCounter/"
    return node("HeartCounter", [
        rt((-230, -110), (340, 100), (1, 1)),
        img(H + "pill.svg", imageType="Sliced", sliceBorder=36),
        {"type": "RippleButton"},
        {"type": "NormalLifeShower", "imgMain": at + "Heart", "imgInfinity": at + "Heart/Infinity",
         "showTime": at + "TimePill", "textCountDown": at + "CountDown", "textCurrentLife": at + "Heart/HeartText",
         "btnBonusLife": "@HeartCounter", "isHome": True, "graymaterial": True},
    ], [
        node("Heart", [rt((-110, 4), (126, 120)), img(L + "heart.svg", preserveAspect=True, raycastTarget=False)], [
            node("HeartText", [stretch(), text(txt="5", size=56, outline=6)]),
            node("Infinity", [rt((0, 6), (84, 46)), img(L + "infinity.svg", preserveAspect=True, raycastTarget=False)],
                 active=False),
        ]),
        node("TimePill", [rt((52, 0), (196, 70)), img(L + "time_pill.svg", imageType="Sliced", sliceBorder=34,
                                                      raycastTarget=False)]),
        node("CountDown", [rt((52, 0), (190, 70)), text(txt="Full", size=44, outline=5)]),
    ])


def sats_header():
    # "<n> sats" on a pill under the counters; the glow turns while there is something to withdraw. The
    # round buttons sit outside the pill, so the pill stays centred whichever of them are shown.
    at = "@SatsHeader/"
    def side(name, x, glyph):
        return node(name, [rt((x, 0), (92, 92)), img(H + f"button_{glyph}.svg"), {"type": "Button"}])
    return node("SatsHeader", [
        rt((0, -250), (340, 96), (0.5, 1)),
        img(H + "pill.svg", imageType="Sliced", sliceBorder=36, raycastTarget=False),
        {"type": "fetchBalance", "balanceText": at + "Balance", "attention": at + "Glow", "icon": at + "Icon",
         "withdrawButton": at + "Withdraw", "leaderboardButton": at + "Leaderboard",
         "luckyWheelButton": at + "LuckyWheel", "shareButton": at + "Share"},
    ], [
        node("Glow", [rt((-118, 0), (170, 170)), img(H + "sats_glow.svg", raycastTarget=False), {"type": "Rotate"}],
             active=False),
        node("Icon", [rt((-118, 0), (92, 92)), img(H + "icon_sats.svg", preserveAspect=True, raycastTarget=False)]),
        node("Balance", [rt((36, 0), (230, 84)), text(txt="0 sats", size=50, outline=5)]),
        side("Withdraw", 230, "withdraw"),
        side("Leaderboard", -230, "leaderboard"),
        side("LuckyWheel", -340, "wheel"),
        side("Share", 340, "share"),
    ])


def home_template():
    play = button("PlayButton", (0, -430), (660, 210), "button_green.svg", children=[
        node("LevelText", [stretch(), text(txt="Level 1", size=88, outline=8)])])
    hand = node("HandPlay", [rt((290, -600), (112, 158)), img(H + "hand.svg", raycastTarget=False),
                             {"type": "UpAndDown", "forUI": True}])
    rooms = button("ButtonRoomShop", (330, -720), (300, 140), "button_orange.svg", "Rooms", children=[
        node("NewTag", [rt((120, 60), (120, 60)), img(H + "pill.svg", color="#e5483b", raycastTarget=False)],
             [node("Label", [stretch(), text(term="NEW", size=34, outline=3)])])])
    # Points at the rooms button during the rooms tutorial, and takes the tap itself.
    room_tutorial = node("TutorialRooms", [rt((330, -560), (112, 158)), img(H + "hand.svg"), {"type": "RippleButton"}],
                         active=False)
    return {
        "name": "HomePanel",
        "components": [stretch(), {
            "type": "HomePanel", "settingButton": "@ButtonSetting", "startGameButton": "@PlayButton",
            "buttonShop": "@ButtonShop", "buttonSelectLevel": "@ButtonSelectLevel", "buttonRoomShop": "@ButtonRoomShop",
            "buttonRoomShopTutorial": "@TutorialRooms", "buttonCoinShop": "@CoinCounter/ButtonCoinShop",
            "handPlay": "@HandPlay", "tutorialRooms": "@TutorialRooms", "newRoomTag": "@ButtonRoomShop/NewTag",
            "levelText": "@PlayButton/LevelText", "coinText": "@CoinCounter/CoinText",
            "heartText": "@HeartCounter/Heart/HeartText", "coinIcon": "@CoinCounter/Icon"}],
        "children": [
            # No backdrop: the rooms of the home show behind the panel.
            counter("CoinCounter", 230, (0, 1), "icon_coin.svg", "CoinText", plus=True),
            life_counter(),
            sats_header(),
            button("ButtonSetting", (0, -110), (120, 120), "button_orange.svg", amin=(0.5, 1), children=[
                node("Gear", [rt((0, 4), (84, 84)), img("Prefabs/UI/SettingPopup/icon_gear", raycastTarget=False)])]),
            button("ButtonShop", (-330, -720), (300, 140), "button_orange.svg", "Home_Heroes"),
            button("ButtonSelectLevel", (0, -720), (300, 140), "button_orange.svg", "Home_Levels"),
            rooms, play, hand, room_tutorial,
        ],
    }


def offer_cell(name, pos, size, featured=False):
    at = "@Main/" + name + "/"  # references start at the template root
    w, h = size
    if featured:
        # Picture on the left, the rest in a column on the right.
        place = {"Picture": ((-w / 2 + 170, 0), (260, 220)), "Amount": ((130, 78), (560, 90)),
                 "DescriptionFrame": ((130, 8), (580, 48)), "Button": ((130, -80), (360, 96))}
        sizes = {"amount": 84, "description": 28}
    else:
        place = {"Picture": ((0, 90), (150, 130)), "Amount": ((0, 0), (360, 64)),
                 "DescriptionFrame": ((0, -52), (360, 40)), "Button": ((0, -h / 2 + 50), (300, 84))}
        sizes = {"amount": 56, "description": 26}
    children = [
        node("Picture", [rt(*place["Picture"]), img("Textures/Shop/coins_handful", preserveAspect=True, raycastTarget=False)]),
        node("Amount", [rt(*place["Amount"]), text(txt="0", size=sizes["amount"], color="#3a2413", outline=0)]),
        node("DescriptionFrame", [rt(*place["DescriptionFrame"]), img(color="#7a4a2533", raycastTarget=False)],
             [node("Description", [stretch(), text(term="Shop_Watch_video", size=sizes["description"],
                                                   color="#3a2413", outline=0, font="Regular", wrap=False)])]),
        node("Button", [rt(*place["Button"]), img(H + "button_green.svg", imageType="Sliced", sliceBorder=40),
                        {"type": "RippleButton"}, {"type": "RewardAdsRippleButton"}],
             [node("Video", [rt((-95, 0), (66, 46)), img(C + "icon_video.svg", preserveAspect=True, raycastTarget=False)]),
              node("Value", [rt((30, 0), (200, 76)), text(term="Shop_Buy", size=46, outline=5)])]),
    ]
    comps = [rt(pos, size), img(H + "panel.svg", imageType="Sliced", sliceBorder=60, color="#fffaf0", raycastTarget=False),
             {"type": "CoinShopOfferCell", "img": at + "Picture", "description": at + "DescriptionFrame/Description",
              "value": at + "Button/Value", "amount": at + "Amount", "btn": at + "Button"}]
    return node(name, comps, children)


def shop_template():
    cells = [offer_cell(f"Offer{i}", (-215 + (i % 2) * 430, 70 - (i // 2) * 350), (410, 330)) for i in range(6)]
    body = node("Main", [rt((0, -40), (960, 1640)), img(H + "panel.svg", imageType="Sliced", sliceBorder=60)], [
        node("Title", [rt((0, 700), (700, 110)), text(term="CoinShop_Title", size=84, outline=7)]),
        node("Balance", [rt((0, 600), (320, 90)), img(H + "pill.svg", imageType="Sliced", sliceBorder=36, raycastTarget=False)], [
            node("Icon", [rt((-110, 0), (90, 90)), img(H + "icon_coin.svg", preserveAspect=True, raycastTarget=False)]),
            node("CoinText", [rt((30, 0), (190, 80)), text(txt="0", size=54, outline=5)])]),
        offer_cell("Featured", (0, 400), (880, 280), featured=True),
        *cells,
        node("BackButton", [rt((440, 780), (130, 130)), img(C + "icon_close.svg"), {"type": "RippleButton"}]),
    ])
    return {"name": "CoinShopPanel",
            "components": [stretch(), {
                "type": "CoinShopPanel", "backGround": "@BackGround", "mainPanel": "@Main", "duration": 0.25,
                "btnBackButton": "@Main/BackButton", "containerAds": "@Main/Featured",
                "showCoinPack": [f"@Main/Offer{i}" for i in range(6)], "coinText": "@Main/Balance/CoinText", "coinIcon": "@Main/Balance/Icon"}],
            "children": [node("BackGround", [stretch(), img(color="#000000b8")]), body]}


TEMPLATES = {
    "HomePanel/HomePanel.json": home_template,
    "CoinShopPanel/CoinShopPanel.json": shop_template,
}


def main():
    for rel, text in FILES.items():
        path = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    for rel, build in TEMPLATES.items():
        with open(os.path.join(ROOT, rel), "w") as f:
            json.dump(build(), f, indent=1)
            f.write("\n")
    print(f"wrote {len(FILES) + len(TEMPLATES)} files under {os.path.normpath(ROOT)}")


if __name__ == "__main__":
    main()
