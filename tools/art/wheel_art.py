#!/usr/bin/env python3
"""Art and templates of the fortune wheel: the wheel (rim with lights, one wedge template turned eight
times by the wheel itself, hub and pointer), the jackpot header, the spin button and the prize popup
with its confetti.

Writes assets/Prefabs/UI/LuckyWheelPanel/ (SVG pictures, LuckyWheelPanel.json and Piece.json). Frame,
ribbon, buttons and rays are the lives popups' own (tools/art/lives_art.py) and the sats coin is the
sats panels' (tools/art/sats_art.py), so the wheel keeps the look of the other popups. The panel sits on
the sats services' canvas (tools/art/sats_art.py places it). Run from anywhere:
python3 tools/art/wheel_art.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lives_art as la  # noqa: E402
from lives_art import OUT, TEXT, GOLD, svg, rect, node, image, text, dim  # noqa: E402

ROOT = la.ROOT
NAME = "LuckyWheelPanel"
W = "Prefabs/UI/%s/" % NAME
SATS_COIN = "Prefabs/UI/SatsServices/sats_coin"
COIN = "Prefabs/UI/HomePanel/icon_coin"

WOOD = "#b7793f"
WOOD_DARK = "#7d4f26"
SATS = "#ff9a2e"
RED = "#e5483b"

WHEEL = 760      # the wheel's size on the canvas
R = 350          # wedge radius in the 720 art box (centre 360)


def wedge():
    # Pointing left (towards -x) at rest: the wheel turns piece i by 45 * i degrees, and a resting angle of
    # -90 - 45 * i puts piece i under the pointer at the top. White, tinted by the piece's colour.
    a0, a1 = math.radians(180 - 22.5), math.radians(180 + 22.5)
    x0, y0 = 360 + R * math.cos(a0), 360 - R * math.sin(a0)
    x1, y1 = 360 + R * math.cos(a1), 360 - R * math.sin(a1)
    ix0, iy0 = 360 + (R - 26) * math.cos(a0), 360 - (R - 26) * math.sin(a0)
    ix1, iy1 = 360 + (R - 26) * math.cos(a1), 360 - (R - 26) * math.sin(a1)
    return svg(720, 720, (
        '<path d="M360 360 L%.1f %.1f A%d %d 0 0 0 %.1f %.1f Z" fill="#ffffff" stroke="%s" stroke-width="6" '
        'stroke-linejoin="round"/>\n'
        '<path d="M%.1f %.1f A%d %d 0 0 0 %.1f %.1f" fill="none" stroke="#000000" stroke-width="14" opacity="0.10"/>'
    ) % (x0, y0, R, R, x1, y1, OUT, ix0, iy0, R - 26, R - 26, ix1, iy1))


def rim():
    lights = "\n".join(
        '<circle cx="%.1f" cy="%.1f" r="13" fill="%s" stroke="%s" stroke-width="4"/>'
        % (400 + 374 * math.cos(math.radians(a)), 400 + 374 * math.sin(math.radians(a)),
           "#fff6c8" if (a // 22.5) % 2 == 0 else GOLD, OUT)
        for a in [i * 22.5 + 11.25 for i in range(16)])
    return svg(800, 800, (
        '<circle cx="400" cy="408" r="396" fill="%s" opacity="0.45"/>\n'
        '<circle cx="400" cy="400" r="394" fill="%s" stroke="%s" stroke-width="8"/>\n'
        '<circle cx="400" cy="400" r="356" fill="%s" stroke="%s" stroke-width="6"/>\n%s'
    ) % (OUT, WOOD, OUT, WOOD_DARK, OUT, lights))


def hub():
    return svg(200, 200, (
        '<circle cx="100" cy="106" r="86" fill="%s" opacity="0.4"/>\n'
        '<circle cx="100" cy="100" r="86" fill="%s" stroke="%s" stroke-width="8"/>\n'
        '<circle cx="100" cy="100" r="56" fill="%s" stroke="%s" stroke-width="6"/>\n'
        '<path d="M58 70 C66 54 80 46 98 44" fill="none" stroke="#ffffff" stroke-width="10" '
        'stroke-linecap="round" opacity="0.55"/>'
    ) % (OUT, GOLD, OUT, "#c98f12", OUT))


def pointer():
    # Points down into the wheel from above.
    return svg(160, 200, (
        '<path d="M80 190 L18 60 C10 26 40 8 80 8 C120 8 150 26 142 60 Z" fill="%s" stroke="%s" '
        'stroke-width="8" stroke-linejoin="round"/>\n'
        '<circle cx="80" cy="62" r="22" fill="#ffffff" stroke="%s" stroke-width="6"/>\n'
        '<path d="M40 50 C44 34 56 24 72 22" fill="none" stroke="#ffffff" stroke-width="8" '
        'stroke-linecap="round" opacity="0.5"/>'
    ) % (RED, OUT, OUT))


def jackpot():
    # Three sats coins stacked, with a star: the jackpot piece's picture.
    coin = ('<circle cx="%d" cy="%d" r="44" fill="%s" stroke="%s" stroke-width="7"/>\n'
            '<path d="M%d %d l-16 26 h12 l-6 24 l20 -30 h-12 z" fill="#ffffff" stroke="%s" stroke-width="3" '
            'stroke-linejoin="round"/>')
    parts = [coin % (x, y, SATS, OUT, x + 4, y - 26, OUT) for x, y in ((64, 130), (136, 130), (100, 78))]
    star = ('<path d="M160 14 L168 34 L190 36 L173 50 L178 72 L160 60 L142 72 L147 50 L130 36 L152 34 Z" '
            'fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>') % (GOLD, OUT)
    return svg(200, 190, "\n".join(parts + [star]))


def coins():
    # A pile of gold coins for the bigger coin prizes.
    coin = '<ellipse cx="%d" cy="%d" rx="46" ry="20" fill="%s" stroke="%s" stroke-width="6"/>'
    parts = []
    for x, y in ((60, 150), (140, 150), (100, 132), (60, 112), (140, 112), (100, 94), (100, 56)):
        parts.append(coin % (x, y + 8, "#c98f12", OUT))
        parts.append(coin % (x, y, GOLD, OUT))
    return svg(200, 190, "\n".join(parts))


def confetti(fill):
    return svg(40, 60, '<rect x="4" y="4" width="32" height="52" rx="8" fill="%s" stroke="%s" stroke-width="4"/>'
               % (fill, OUT))


def art():
    return {"wedge": wedge(), "rim": rim(), "hub": hub(), "pointer": pointer(), "jackpot": jackpot(),
            "coins": coins(), "confetti_gold": confetti(GOLD), "confetti_sats": confetti(SATS),
            "confetti_red": confetti(RED)}


PALE = "#fff1c2"
ORANGE = "#ffa94a"
# Eight pieces in wheel order: coins and sats take turns, the chances rise so that the first piece that
# reaches the draw (0-99) wins; piece 6 is the jackpot, one draw in a hundred.
PIECES = [
    ("Gold", 50, 30, PALE, COIN, "confetti_gold"),
    ("Money", 1, 50, ORANGE, SATS_COIN, "confetti_sats"),
    ("Gold", 100, 65, PALE, COIN, "confetti_gold"),
    ("Money", 2, 78, ORANGE, SATS_COIN, "confetti_sats"),
    ("Gold", 200, 88, PALE, W + "coins", "confetti_gold"),
    ("Money", 5, 94, ORANGE, SATS_COIN, "confetti_sats"),
    ("Money", 10, 95, RED, W + "jackpot", "confetti_red"),
    ("Gold", 500, 100, PALE, W + "coins", "confetti_gold"),
]


def pieces():
    return [{"rewardCategory": cat, "rewardAmount": amount, "rewardChance": chance, "backgroundColor": colour,
             "rewardIcon": icon, "confetiIcon": W + conf} for cat, amount, chance, colour, icon, conf in PIECES]


def piece_template():
    # Full wheel size, turned about its centre; the icon and amount sit along the wedge (towards -x).
    return node("Piece", [rect((0, 0), (720, 720))], [
        node("Background", [rect(stretch=True), image(W + "wedge")]),
        node("Icon", [rect((-245, 0), (104, 104)), image(COIN, aspect=True)]),
        node("Amount", [rect((-150, 0), (120, 70)), text(value="0", size=48, color="#ffffff", outline=6)]),
    ])


def spin_button():
    return node("Spin", [rect((0, -505), (560, 170)), image(la.pic("btn_green"), sliced=44, raycast=True),
                         {"type": "RippleButton"}], [
        node("Video", [rect((-200, 6), (96, 70)), image(la.pic("icon_video"), aspect=True)],
             active=False),
        node("Caption", [rect((40, 6), (380, 130)), text("Wheel_Spin_Free", size=60, color="#ffffff", outline=6)]),
    ])


def header():
    return node("Jackpot", [rect((0, 548), (600, 120)), image(la.pic("inset"), sliced=40)], [
        node("Icon", [rect((-225, 4), (120, 114)), image(W + "jackpot", aspect=True)]),
        node("Caption", [rect((-35, 4), (240, 80)), text("Wheel_Jackpot", size=48, color=RED, outline=0)]),
        node("Amount", [rect((140, 4), (90, 86)), text(value="10", size=64, color=TEXT)]),
        node("Coin", [rect((225, 4), (70, 70)), image(SATS_COIN, aspect=True)]),
    ], active=False)


def popup():
    card = node("Card", [rect((0, 40), (820, 820))], [
        la.frame((820, 820)),
        la.ribbon((0, 405), "Wheel_Prize_Title"),
        node("Rays", [rect((0, 90), (460, 460)), image(la.pic("rays"), aspect=True), {"type": "Rotate"}]),
        node("Icon", [rect((0, 90), (260, 250)), image(COIN, aspect=True)]),
        node("Amount", [rect((0, -130), (600, 120)), text(value="+0", size=96, color="#ffffff", outline=8)]),
        la.button("Claim", (0, -290), (480, 160), la.pic("btn_green"), "Wheel_Claim", fsize=66),
        la.close_button((370, 370)),
    ])
    return node("Prize", [rect(stretch=True)], [dim(), card], active=False)


def confetti_burst():
    kids = []
    sprites = ["confetti_gold", "confetti_sats", "confetti_red"]
    for i in range(18):
        kids.append(node("Bit%d" % i, [rect((0, 0), (40, 60)), image(W + sprites[i % 3])],
                         active=True))
    return node("Confetti", [rect((0, 60), (10, 10))], kids, active=False)


def panel():
    wheel = node("Wheel", [rect((0, 40), (WHEEL, WHEEL))], [
        node("Rim", [rect((0, 0), (WHEEL + 40, WHEEL + 40)), image(W + "rim")]),
        node("Pieces", [rect((0, 0), (720, 720))]),
        node("Hub", [rect((0, 0), (150, 150)), image(W + "hub")]),
        node("Pointer", [rect((0, 372), (110, 138)), image(W + "pointer")]),
    ])
    body = node("Body", [rect((0, 0), (980, 1480))], [
        la.frame((980, 1480)),
        la.ribbon((0, 730), "Wheel_Title"),
        header(),
        wheel,
        spin_button(),
        node("Notice", [rect((0, -632), (820, 70)), text("Wheel_No_Video", size=38, color=RED, bold=False)],
             active=False),
        la.close_button((450, 690)),
        confetti_burst(),
        popup(),
    ])
    b = "@Body/"
    controller = {
        "type": "GameController", "PiecesOfWheel": pieces(), "wheelParent": b + "Wheel/Pieces",
        "piecePrefab": W + "Piece", "turnButton": b + "Spin", "controlResultReward": True,
        "maxLerpRotationTime": 5, "popupPanel": b + "Prize", "rewardImagePopup": b + "Prize/Card/Icon",
        "rewardTextPopup": b + "Prize/Card/Amount", "rewardHeader": b + "Jackpot",
        "rewardImageHeader": b + "Jackpot/Icon", "rewardTextHeader": b + "Jackpot/Amount",
        "confetiEffect": b + "Confetti", "WheelPanel": "@", "videoIcon": b + "Spin/Video",
        "spinLabel": b + "Spin/Caption", "noticeText": b + "Notice", "claimButton": b + "Prize/Card/Claim",
        "closeButton": b + "Close", "popupCloseButton": b + "Prize/Card/Close"}
    # Either close (and the back key) hides the panel; a spin still turning is finished as it hides.
    return node(NAME, [rect(stretch=True), {"type": "SatsPanel", "card": "@Body",
                                            "closeButtons": [b + "Close", b + "Prize/Card/Close"]}, controller],
                [dim(), body])


def write(folder, name, content):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w") as f:
        f.write(content)


def main():
    folder = os.path.join(ROOT, NAME)
    for name, content in art().items():
        write(folder, name + ".svg", content)
    write(folder, NAME + ".json", json.dumps(panel(), indent=2) + "\n")
    write(folder, "Piece.json", json.dumps(piece_template(), indent=2) + "\n")


if __name__ == "__main__":
    main()
