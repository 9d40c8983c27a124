#!/usr/bin/env python3
"""Art and templates of the lives popups: the out-of-hearts popup, the unlimited-lives notice and the
announcement of a new skin or pet, with the no-video notice they carry.

Writes assets/Prefabs/UI/{BonusLifePopup,ImmuneLifePopup,AnnouncePopup}/ (SVG pictures and the
template JSON). The shared pictures (frame, ribbon, hearts, buttons) live in the BonusLifePopup folder
and the other two templates name them there. Run from anywhere:  python3 tools/art/lives_art.py
"""
import json
import os
from uipalette import OUT, CREAM, FRAME, TEXT, GREEN, ORANGE, RED, GOLD, svg  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Prefabs", "UI")

HEART = "#e5483b"
HEART_DARK = "#b52a22"

SHARED = "BonusLifePopup"


HEART_PATH = ("M100 172 C64 146 18 112 18 68 C18 40 40 20 66 20 C82 20 94 29 100 41 "
              "C106 29 118 20 134 20 C160 20 182 40 182 68 C182 112 136 146 100 172 Z")


def art():
    pics = {}
    # A 9-sliced cream card with the brown frame and a soft inner edge.
    pics["panel_frame"] = svg(200, 200, (
        '<rect x="6" y="12" width="188" height="182" rx="52" fill="%s" opacity="0.55"/>\n'
        '<rect x="6" y="6" width="188" height="182" rx="52" fill="%s"/>\n'
        '<rect x="22" y="22" width="156" height="150" rx="38" fill="%s"/>\n'
        '<rect x="30" y="30" width="140" height="24" rx="12" fill="#ffffff" opacity="0.5"/>'
    ) % (OUT, FRAME, CREAM))
    # A darker inset for the heart row and the countdown line.
    pics["inset"] = svg(120, 120, (
        '<rect x="4" y="4" width="112" height="112" rx="34" fill="#f3dcb6" stroke="#d9b98a" stroke-width="6"/>'
    ))
    # The title ribbon with folded tails.
    pics["ribbon"] = svg(760, 180, (
        '<path d="M10 70 L90 70 L90 160 L50 140 L10 160 Z" fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round"/>\n'
        '<path d="M750 70 L670 70 L670 160 L710 140 L750 160 Z" fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round"/>\n'
        '<path d="M70 24 Q380 2 690 24 L690 136 Q380 114 70 136 Z" fill="%s" stroke="%s" stroke-width="8" stroke-linejoin="round"/>\n'
        '<path d="M96 40 Q380 22 664 40" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" opacity="0.35"/>'
    ) % (HEART_DARK, OUT, HEART_DARK, OUT, RED, OUT))
    pics["ribbon_green"] = pics["ribbon"].replace(RED, GREEN).replace(HEART_DARK, "#2f8a2e")
    pics["ribbon_gold"] = pics["ribbon"].replace(RED, ORANGE).replace(HEART_DARK, "#c96d12")
    # Buttons: green primary, orange secondary, a round red close.
    for name, fill, dark in (("btn_green", GREEN, "#2f8a2e"), ("btn_orange", ORANGE, "#c96d12")):
        pics[name] = svg(240, 120, (
            '<rect x="5" y="11" width="230" height="104" rx="36" fill="%s"/>\n'
            '<rect x="5" y="5" width="230" height="100" rx="36" fill="%s" stroke="%s" stroke-width="8"/>\n'
            '<rect x="24" y="16" width="192" height="24" rx="12" fill="#ffffff" opacity="0.35"/>'
        ) % (dark, fill, OUT))
    pics["btn_close"] = svg(120, 120, (
        '<circle cx="60" cy="64" r="52" fill="%s"/>\n'
        '<circle cx="60" cy="58" r="52" fill="%s" stroke="%s" stroke-width="7"/>\n'
        '<path d="M40 38 L80 78 M80 38 L40 78" stroke="#ffffff" stroke-width="15" stroke-linecap="round"/>\n'
        '<path d="M40 38 L80 78 M80 38 L40 78" stroke="%s" stroke-width="4" stroke-linecap="round" opacity="0.2"/>'
    ) % (OUT, RED, OUT, OUT))
    # Hearts: full, empty (the icon's own picture), and the big broken one of the empty state.
    pics["heart"] = svg(200, 190, (
        '<path d="%s" fill="%s" stroke="%s" stroke-width="10" stroke-linejoin="round"/>\n'
        '<path d="M100 160 C70 138 34 110 30 76 C60 118 92 136 100 140 Z" fill="%s" opacity="0.6"/>\n'
        '<path d="M46 62 C48 46 60 38 72 38" fill="none" stroke="#ffffff" stroke-width="12" stroke-linecap="round" opacity="0.75"/>'
    ) % (HEART_PATH, HEART, OUT, HEART_DARK))
    pics["heart_empty"] = svg(200, 190, (
        '<path d="%s" fill="#c8b49a" stroke="%s" stroke-width="10" stroke-linejoin="round"/>\n'
        '<path d="M100 150 C72 130 40 104 36 76 C58 110 90 126 100 130 Z" fill="#a8937a" opacity="0.7"/>'
    ) % (HEART_PATH, OUT))
    pics["heart_broken"] = svg(200, 190, (
        '<g transform="rotate(-8 100 100) translate(-6 0)">'
        '<path d="M100 172 C64 146 18 112 18 68 C18 40 40 20 66 20 C82 20 94 29 100 41 L88 78 L108 100 L92 128 Z" '
        'fill="%s" stroke="%s" stroke-width="9" stroke-linejoin="round"/></g>\n'
        '<g transform="rotate(8 100 100) translate(6 0)">'
        '<path d="M100 41 C106 29 118 20 134 20 C160 20 182 40 182 68 C182 112 136 146 100 172 L92 128 L108 100 L88 78 Z" '
        'fill="%s" stroke="%s" stroke-width="9" stroke-linejoin="round"/></g>\n'
        '<path d="M40 60 C42 46 52 38 64 38" fill="none" stroke="#ffffff" stroke-width="11" stroke-linecap="round" opacity="0.7"/>'
    ) % (HEART, OUT, HEART_DARK, OUT))
    pics["infinity"] = svg(200, 110, (
        '<path d="M100 55 C80 25 58 14 42 14 C22 14 10 32 10 55 C10 78 22 96 42 96 C58 96 80 85 100 55 '
        'C120 25 142 14 158 14 C178 14 190 32 190 55 C190 78 178 96 158 96 C142 96 120 85 100 55 Z" '
        'fill="none" stroke="%s" stroke-width="30" stroke-linejoin="round"/>\n'
        '<path d="M100 55 C80 25 58 14 42 14 C22 14 10 32 10 55 C10 78 22 96 42 96 C58 96 80 85 100 55 '
        'C120 25 142 14 158 14 C178 14 190 32 190 55 C190 78 178 96 158 96 C142 96 120 85 100 55 Z" '
        'fill="none" stroke="#ffffff" stroke-width="16" stroke-linejoin="round"/>'
    ) % OUT)
    pics["icon_video"] = svg(100, 100, (
        '<rect x="8" y="24" width="62" height="52" rx="12" fill="#ffffff" stroke="%s" stroke-width="6"/>\n'
        '<path d="M70 44 L92 30 L92 70 L70 56 Z" fill="#ffffff" stroke="%s" stroke-width="6" stroke-linejoin="round"/>\n'
        '<path d="M30 38 L52 50 L30 62 Z" fill="%s"/>'
    ) % (OUT, OUT, ORANGE))
    pics["time_pill"] = svg(200, 80, (
        '<rect x="4" y="4" width="192" height="72" rx="36" fill="%s" stroke="%s" stroke-width="6" opacity="0.9"/>'
    ) % ("#5a3418", OUT))
    # The no-video notice: a cloud with a slash.
    pics["no_signal"] = svg(200, 160, (
        '<path d="M52 128 C24 128 12 108 12 92 C12 72 28 58 48 58 C54 32 76 18 100 18 C128 18 148 38 152 62 '
        'C174 62 190 78 190 96 C190 114 176 128 156 128 Z" fill="#dfe9f2" stroke="%s" stroke-width="8" stroke-linejoin="round"/>\n'
        '<path d="M52 140 L150 26" stroke="%s" stroke-width="20" stroke-linecap="round"/>\n'
        '<path d="M52 140 L150 26" stroke="%s" stroke-width="9" stroke-linecap="round"/>'
    ) % (OUT, OUT, RED))
    # The sunburst behind an announced skin and the "new" star badge.
    pics["rays"] = svg(400, 400, (
        '<circle cx="200" cy="200" r="150" fill="#fff6c8" opacity="0.9"/>\n%s\n'
        '<circle cx="200" cy="200" r="112" fill="#ffffff" opacity="0.7"/>'
    ) % "\n".join(
        '<path d="M200 200 L178 6 Q200 0 222 6 Z" fill="%s" opacity="0.75" transform="rotate(%d 200 200)"/>'
        % ("#ffd85a", i * 30) for i in range(12)))
    pics["badge_new"] = svg(160, 160, (
        '<path d="M80 8 L98 52 L146 54 L108 84 L122 132 L80 104 L38 132 L52 84 L14 54 L62 52 Z" '
        'fill="%s" stroke="%s" stroke-width="8" stroke-linejoin="round"/>\n'
        '<path d="M62 60 L78 26" stroke="#ffffff" stroke-width="9" stroke-linecap="round" opacity="0.6"/>'
    ) % (GOLD, OUT))
    return pics


def pic(name):
    return "Prefabs/UI/%s/%s" % (SHARED, name)


# ---- template helpers --------------------------------------------------------------------------------

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), stretch=False, pivot=None):
    r = {"type": "RectTransform"}
    if stretch:
        r.update({"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})
        return r
    r.update({"anchorMin": list(anchor), "anchorMax": list(anchor), "anchoredPosition": list(pos),
              "sizeDelta": list(size)})
    if pivot:
        r["pivot"] = list(pivot)
    return r


def node(name, comps, children=None, active=True):
    n = {"name": name, "components": comps}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def image(sprite=None, color=None, sliced=None, raycast=False, aspect=False):
    c = {"type": "Image"}
    if sprite:
        c["sprite"] = sprite
    if color:
        c["color"] = color
    if sliced:
        c["type"] = "Image"
        c["imageType"] = "Sliced"
        c["sliceBorder"] = sliced
    if aspect:
        c["preserveAspect"] = True
    c["raycastTarget"] = raycast
    return c


def text(term=None, value=None, size=56, color=TEXT, outline=0, bold=True, align=None):
    c = {"type": "Text", "fontSize": size, "color": color, "raycastTarget": False}
    if term:
        c["term"] = term
    else:
        c["text"] = value or ""
    if outline:
        c["outlineWidth"] = outline
        c["outlineColor"] = OUT
    if not bold:
        c["font"] = "Regular"
    if align:
        c["hAlign"] = align
    return c


def label(name, pos, size, term=None, value=None, fsize=56, color=TEXT, outline=0, bold=True, active=True):
    return node(name, [rect(pos, size), text(term, value, fsize, color, outline, bold)], active=active)


def button(name, pos, size, sprite, term, icon=None, fsize=62, caption_name="Caption", extra=None):
    kids = []
    if icon:
        kids.append(node("Icon", [rect((-size[0] / 2 + 90, 6), (110, 110)), image(icon, aspect=True)]))
        kids.append(node(caption_name, [rect((45, 6), (size[0] - 190, size[1] - 30)),
                                        text(term, size=fsize, color="#ffffff", outline=6)]))
    else:
        kids.append(node(caption_name, [rect((0, 6), (size[0] - 60, size[1] - 30)),
                                        text(term, size=fsize, color="#ffffff", outline=6)]))
    if extra:
        kids.extend(extra)
    return node(name, [rect(pos, size), image(sprite, sliced=44, raycast=True), {"type": "RippleButton"}], kids)


def close_button(pos):
    return node("Close", [rect(pos, (130, 130)), image(pic("btn_close"), raycast=True), {"type": "RippleButton"}])


def frame(size):
    return node("Frame", [rect(size=size, stretch=True), image(pic("panel_frame"), sliced=64)])


def ribbon(pos, term, sprite="ribbon", name="Ribbon", title_name="Header"):
    return node(name, [rect(pos, (780, 185)), image(pic(sprite), aspect=False)],
                [node(title_name, [rect((0, 14), (600, 110)), text(term, size=70, color="#ffffff", outline=8)])])


def dim():
    # Takes every pointer behind the popup.
    return node("Dim", [rect(stretch=True), image(color="#140c08b4", raycast=True)])


def no_internet(pos=(0, 0), size=(820, 640)):
    return node("NoInternet", [rect(pos, size), image(pic("panel_frame"), sliced=64, raycast=True),
                               {"type": "NoInternetPanel", "btnWatchVideo": "@Body/NoInternet/TryAgain",
                                "btnWatchLater": "@Body/NoInternet/Later"}], [
        node("Picture", [rect((0, 170), (230, 184)), image(pic("no_signal"), aspect=True)]),
        label("Title", (0, 30), (700, 90), term="No video yet", fsize=62),
        label("Hint", (0, -60), (700, 110), term="No_video_hint", fsize=40, bold=False),
        button("Later", (-190, -210), (330, 140), pic("btn_orange"), "Later", fsize=54),
        button("TryAgain", (190, -210), (330, 140), pic("btn_green"), "Try again", fsize=54),
    ], active=False)


def bonus_life_popup():
    hearts = []
    for i in range(5):
        hearts.append(node("Heart%d" % i, [rect(((i - 2) * 132, 0), (112, 106)),
                                           image(pic("heart_empty"), aspect=True)]))
    content = node("Content", [rect(stretch=True)], [
        # Out of lives: a broken heart; otherwise a whole one with the count on it.
        node("BigHeart", [rect((0, 280), (260, 247)), image(pic("heart_broken"), aspect=True)]),
        node("CountHeart", [rect((0, 280), (260, 247)), image(pic("heart"), aspect=True)], [
            label("Count", (0, 14), (200, 140), value="5", fsize=110, color="#ffffff", outline=9),
        ], active=False),
        node("Row", [rect((0, 20), (740, 235)), image(pic("inset"), sliced=40),
                     {"type": "LifeRemainInfor", "remainHeart": pic("heart"),
                      "hearts": ["@Body/Content/Row/Hearts/Heart%d" % i for i in range(5)],
                      "timeRemainText": "@Body/Content/Row/Time"}], [
            node("Hearts", [rect((0, 42), (700, 120))], hearts),
            label("Time", (0, -58), (680, 80), value="", fsize=54),
        ]),
        label("Hint", (0, -178), (760, 80), term="Watch_video_heart", fsize=44, bold=False),
        # With every life there is nothing to watch for: a word in the place of the offer.
        node("FullNote", [rect((0, -250), (760, 330))], [
            label("Text", (0, 62), (760, 140), term="Lives_full", fsize=48),
            button("Ok", (0, -80), (480, 170), pic("btn_green"), "OK", fsize=70),
        ], active=False),
        button("WatchAds", (0, -330), (600, 180), pic("btn_green"), "Get_a_heart", icon=pic("icon_video"),
               fsize=64),
    ])
    thanks = node("Thanks", [rect(stretch=True)], [
        node("Rays", [rect((0, 200), (440, 440)), image(pic("rays"), aspect=True)]),
        node("BigHeart", [rect((0, 200), (280, 266)), image(pic("heart"), aspect=True)]),
        label("PlusOne", (120, 100), (200, 110), value="+1", fsize=88, color="#ffffff", outline=8),
        label("Message", (0, -120), (760, 160), term="You receive a heart, let's play now", fsize=54),
        button("Back", (0, -330), (480, 170), pic("btn_green"), "OK", fsize=70),
    ], active=False)
    body = node("Body", [rect((0, 30), (920, 1060))], [
        frame((920, 1060)),
        ribbon((0, 520), "OUT OF LIFE"),
        content,
        thanks,
        close_button((400, 470)),
        no_internet((0, -20), (840, 680)),
    ])
    return node("BonusLifePopup", [
        rect(stretch=True),
        {"type": "BonusLifePopup", "backGround": "@Dim", "mainPanel": "@Body", "duration": 0.25,
         "watchAds": "@Body/Content/WatchAds", "back": "@Body/Thanks/Back", "close": "@Body/Close",
         "content": "@Body/Content", "thanks": "@Body/Thanks", "header": "@Body/Ribbon/Header",
         "message": "@Body/Thanks/Message", "noInternetPanel": "@Body/NoInternet",
         "brokenHeart": "@Body/Content/BigHeart", "countHeart": "@Body/Content/CountHeart",
         "countText": "@Body/Content/CountHeart/Count", "hint": "@Body/Content/Hint",
         "fullNote": "@Body/Content/FullNote",
         "fullOk": "@Body/Content/FullNote/Ok", "timeLine": "@Body/Content/Row/Time",
         "backCaption": "@Body/Thanks/Back/Caption"},
    ], [dim(), body])


def immune_life_popup():
    content = node("Content", [rect(stretch=True)], [
        node("Rays", [rect((0, 170), (470, 470)), image(pic("rays"), aspect=True)]),
        node("BigHeart", [rect((0, 170), (320, 304)), image(pic("heart"), aspect=True)]),
        node("Infinity", [rect((0, 186), (180, 99)), image(pic("infinity"), aspect=True)]),
        label("Message", (0, -130), (760, 170), term="Enjoy unlimited life for 15 minutes", fsize=56),
        button("Ok", (0, -320), (520, 170), pic("btn_green"), "Enjoy", fsize=66),
    ])
    body = node("Body", [rect((0, 30), (920, 1000))], [
        frame((920, 1000)),
        ribbon((0, 490), "UNLIMITED", sprite="ribbon_green"),
        content,
        close_button((400, 440)),
        no_internet((0, -20), (840, 680)),
    ])
    return node("ImmuneLifePopup", [
        rect(stretch=True),
        {"type": "ImmuneLifePopup", "backGround": "@Dim", "mainPanel": "@Body", "duration": 0.25,
         "okButton": "@Body/Content/Ok", "cancelButton": "@Body/Close", "content": "@Body/Content",
         "noInternetPanel": "@Body/NoInternet"},
    ], [dim(), body])


def announce_popup():
    equip_labels = [
        node("TxtEquipped", [rect((0, 6), (420, 130)), text("Equipped", size=62, color="#ffffff", outline=6)],
             active=False),
    ]
    equip = node("Equip", [rect((0, -390), (560, 180)), image(pic("btn_green"), sliced=44, raycast=True),
                           {"type": "RippleButton"}], [
        node("TxtEquip", [rect((0, 6), (420, 130)), text("Equip", size=68, color="#ffffff", outline=6)]),
    ] + equip_labels)
    body = node("Body", [rect((0, 30), (920, 1180))], [
        frame((920, 1180)),
        node("Rays", [rect((0, 230), (540, 540)), image(pic("rays"), aspect=True)]),
        # Empty until a gift names its picture (an Image without one would draw a plain square).
        node("Graphic", [rect((0, 230), (400, 400)), image(None, aspect=True)], active=False),
        node("Badge", [rect((260, 380), (170, 170)), image(pic("badge_new"), aspect=True)], [
            label("New", (0, -4), (150, 70), term="NEW", fsize=40, color="#ffffff", outline=5),
        ]),
        ribbon((0, 580), "NEW SKIN", sprite="ribbon_gold", title_name="Title"),
        label("Description", (0, -95), (780, 110), value="", fsize=58),
        label("Announce", (0, -205), (780, 100), term="Announce_hint", fsize=42, bold=False),
        equip,
        close_button((400, 530)),
        no_internet((0, -20), (840, 680)),
    ])
    return node("AnnouncePopup", [
        rect(stretch=True),
        {"type": "AnnouncePopup", "backGround": "@Dim", "mainPanel": "@Body", "duration": 0.25,
         "title": "@Body/Ribbon/Title", "description": "@Body/Description", "announce": "@Body/Announce",
         "imgVideo": "@Body/Badge", "graphic": "@Body/Graphic", "btnEquip": "@Body/Equip",
         "btnClose": "@Body/Close", "noInternet": "@Body/NoInternet", "txtEquip": "@Body/Equip/TxtEquipped",
         "txtInternet": "@Body/Equip/TxtEquip"},
    ], [dim(), body])


def write(folder, name, content):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w") as f:
        f.write(content)


def main():
    shared = os.path.join(ROOT, SHARED)
    for name, content in art().items():
        write(shared, name + ".svg", content)
    for tpl in (bonus_life_popup(), immune_life_popup(), announce_popup()):
        write(os.path.join(ROOT, tpl["name"]), tpl["name"] + ".json", json.dumps(tpl, indent=2) + "\n")


if __name__ == "__main__":
    main()
