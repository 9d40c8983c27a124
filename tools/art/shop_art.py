#!/usr/bin/env python3
"""Hero and pet shop art: the shop's pictures (SVG), the panel template and its two row templates.

Cells are built by the panel from the row templates (HeroRow, PetRow), three to a row; the panel
template holds one tab body per skin category and one for the pets.
"""
import json
import os
from uipalette import OUTLINE, CREAM, FRAME, GREEN, GOLD, WHITE, svg  # noqa: E402
from ui_art import rt, stretch, img, text, node, H, C  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Prefabs", "UI")
S = "Prefabs/UI/ShopPanel/"
BLUE = "#3f8fe0"
BLUE_DARK = "#2a62a8"
GREY = "#a89a8a"
GREY_DARK = "#74675a"


def flat_button(fill, shade):
    # Same shape as the menus' buttons (9-sliced, border 40).
    return svg(240, 120, "\n".join([
        f'  <rect x="6" y="12" width="228" height="104" rx="36" fill="{OUTLINE}"/>',
        f'  <rect x="6" y="6" width="228" height="100" rx="36" fill="{shade}" stroke="{OUTLINE}" stroke-width="8"/>',
        f'  <rect x="10" y="10" width="220" height="80" rx="32" fill="{fill}"/>',
        '  <rect x="28" y="18" width="184" height="22" rx="11" fill="#ffffff" opacity="0.35"/>',
    ]))


def card():
    # The cell's card: cream with a brown frame (9-sliced, border 50).
    return svg(200, 200, "\n".join([
        f'  <rect x="4" y="8" width="192" height="188" rx="34" fill="{OUTLINE}" opacity="0.35"/>',
        f'  <rect x="4" y="4" width="192" height="188" rx="34" fill="{FRAME}" stroke="{OUTLINE}" stroke-width="6"/>',
        f'  <rect x="16" y="16" width="168" height="164" rx="24" fill="{CREAM}"/>',
    ]))


def card_selected():
    # Drawn over the card while the skin is worn: a green frame.
    return svg(200, 200, "\n".join([
        f'  <rect x="5" y="5" width="190" height="186" rx="34" fill="none" stroke="{GREEN}" stroke-width="12"/>',
        f'  <rect x="5" y="5" width="190" height="186" rx="34" fill="none" stroke="{OUTLINE}" stroke-width="3"/>',
    ]))


def check():
    return svg(80, 80, "\n".join([
        f'  <circle cx="40" cy="40" r="34" fill="{GREEN}" stroke="{OUTLINE}" stroke-width="6"/>',
        '  <path d="M22 41 L35 54 L58 28" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>',
    ]))


def tab(fill, shade):
    return svg(240, 120, "\n".join([
        f'  <rect x="6" y="6" width="228" height="112" rx="30" fill="{shade}" stroke="{OUTLINE}" stroke-width="8"/>',
        f'  <rect x="10" y="10" width="220" height="90" rx="26" fill="{fill}"/>',
    ]))


def glory():
    rays = "\n".join(
        f'  <path d="M100 100 L{100 + 96 * c:.1f} {100 + 96 * s:.1f} L{100 + 96 * c2:.1f} {100 + 96 * s2:.1f} Z" fill="#ffffff" opacity="0.5"/>'
        for c, s, c2, s2 in [(__import__("math").cos(a), __import__("math").sin(a),
                              __import__("math").cos(a + 0.26), __import__("math").sin(a + 0.26))
                             for a in [i * 0.785 for i in range(8)]])
    return svg(200, 200, rays)


def pet_slot(on):
    ring = GREEN if on else "#7a4a25"
    return svg(120, 120, "\n".join([
        f'  <circle cx="60" cy="60" r="54" fill="{CREAM}" stroke="{OUTLINE}" stroke-width="5"/>',
        f'  <circle cx="60" cy="60" r="48" fill="none" stroke="{ring}" stroke-width="{8 if on else 4}"/>',
    ]))


def notice():
    return svg(400, 120, "\n".join([
        f'  <rect x="4" y="8" width="392" height="108" rx="54" fill="{OUTLINE}" opacity="0.45"/>',
        f'  <rect x="4" y="4" width="392" height="106" rx="53" fill="{FRAME}" stroke="{OUTLINE}" stroke-width="6"/>',
    ]))


FILES = {
    "ShopPanel/button_buy.svg": flat_button(GOLD, "#c98f12"),
    "ShopPanel/button_equip.svg": flat_button(GREEN, "#2f8f2e"),
    "ShopPanel/button_inuse.svg": flat_button(GREY, GREY_DARK),
    "ShopPanel/card.svg": card(),
    "ShopPanel/card_selected.svg": card_selected(),
    "ShopPanel/check.svg": check(),
    "ShopPanel/tab_on.svg": tab(BLUE, BLUE_DARK),
    "ShopPanel/tab_off.svg": tab(GREY, GREY_DARK),
    "ShopPanel/glory.svg": glory(),
    "ShopPanel/notice.svg": notice(),
    "ShopPanel/pet_slot.svg": pet_slot(False),
    "ShopPanel/pet_slot_on.svg": pet_slot(True),
}

TABS = [("Regular", "Shop_Tab_Coins"), ("Premium", "Shop_Tab_Videos"), ("PrizeBox", "Shop_Tab_Special"),
        (None, "Shop_Tab_Pets")]
CELL_X = [-330, 0, 330]


def hero_cell(i):
    at = f"@Cell{i}/"
    return node(f"Cell{i}", [
        rt((CELL_X[i], 0), (310, 320)),
        {"type": "ShopItemHero", "onWhenSelect": [at + "Selected", at + "Check"], "offWhenSelect": [],
         "iconShow": at + "Icon", "cost": at + "Cost", "equip": at + "BuyButton/Equip",
         "summon": at + "Summon", "buyButton": at + "BuyButton", "EquipButton": at + "EquipArea",
         "currency": at + "BuyButton/Currency", "sprInUse": S + "button_inuse", "sprCanUse": S + "button_equip",
         "sprBuy": S + "button_buy"},
    ], [
        # Hidden with the rest of the cell when the tab has fewer skins than cells.
        node("Card", [stretch(), img(S + "card.svg", imageType="Sliced", sliceBorder=50, raycastTarget=False)]),
        node("Icon", [rt((0, 40), (190, 190)), img("Textures/Heroes/hero_00_icon", preserveAspect=True,
                                                   raycastTarget=False)]),
        # Tapping the portrait equips an owned skin; clear, so greying it while off changes nothing.
        node("EquipArea", [rt((0, 40), (280, 200)), img(color="#ffffff00"), {"type": "RippleButton", "activeScale": 1}]),
        node("Selected", [stretch(), img(S + "card_selected.svg", imageType="Sliced", sliceBorder=50,
                                         raycastTarget=False)], active=False),
        node("Check", [rt((115, 120), (70, 70)), img(S + "check.svg", raycastTarget=False)], active=False),
        node("Summon", [rt((0, 140), (280, 40)), text(txt="", size=30, color="#3a2413", outline=0)], active=False),
        node("BuyButton", [rt((0, -105), (270, 92)), img(S + "button_buy.svg", imageType="Sliced", sliceBorder=40),
                           {"type": "RippleButton", "activeScale": 1.1}], [
            node("Currency", [rt((-92, 2), (56, 56)), img(H + "icon_coin.svg", preserveAspect=True, raycastTarget=False)]),
            node("Equip", [rt((0, 2), (250, 64)), text(txt="", size=42, outline=5, wrap=False)]),
        ]),
        # Outside the button: a gift skin has no button but still says so.
        node("Cost", [rt((10, -103), (240, 64)), text(txt="", size=40, outline=5, wrap=False)]),
    ])


def pet_cell(i):
    at = f"@Cell{i}/"
    return node(f"Cell{i}", [
        rt((CELL_X[i], 0), (310, 450)),
        {"type": "ShopItemPet", "frameSelect": at + "FrameSelect", "anim": at + "Anim", "name": at + "Name",
         "description": at + "Description", "cost": at + "BuyButton/Cost", "summon": at + "BuyButton/Summon",
         "equip": at + "BuyButton/Equip", "buyButton": at + "BuyButton", "coin": at + "BuyButton/Coin",
         "bg": at + "Bg", "glory": at + "Glory", "video": at + "BuyButton/Video"},
    ], [
        node("Card", [stretch(), img(S + "card.svg", imageType="Sliced", sliceBorder=50, raycastTarget=False)]),
        node("Bg", [rt((0, 70), (270, 220)), img(color="#ffffff", raycastTarget=False)]),
        node("Glory", [rt((0, 70), (240, 240)), img(S + "glory.svg", raycastTarget=False), {"type": "Rotate"}]),
        node("Anim", [rt((0, 60), (190, 190)), img("Textures/Pets/pet_0_icon", preserveAspect=True, raycastTarget=False)]),
        node("Name", [rt((0, 160), (280, 50)), text(txt="", size=36, outline=5, wrap=False)]),
        node("Description", [rt((0, -80), (290, 80)), text(txt="", size=26, color="#3a2413", outline=0, font="Regular")]),
        node("FrameSelect", [stretch(), img(S + "card_selected.svg", imageType="Sliced", sliceBorder=50,
                                            raycastTarget=False)], active=False),
        node("BuyButton", [rt((0, -170), (270, 86)), img(S + "button_buy.svg", imageType="Sliced", sliceBorder=40),
                           {"type": "RippleButton", "activeScale": 1.1}], [
            node("Coin", [rt((-80, 2), (52, 52)), img(H + "icon_coin.svg", preserveAspect=True, raycastTarget=False)]),
            node("Video", [rt((-85, 2), (60, 42)), img(C + "icon_video.svg", preserveAspect=True, raycastTarget=False)]),
            node("Summon", [rt((22, 2), (190, 60)), text(txt="", size=38, outline=5, wrap=False)]),
            node("Cost", [rt((22, 2), (190, 60)), text(txt="", size=38, outline=5, wrap=False)]),
            node("Equip", [rt((0, 2), (250, 60)), text(txt="", size=38, outline=5, wrap=False)]),
        ]),
    ])


def row(name, cell, height):
    return {"name": name, "components": [rt((0, 0), (1000, height), (0.5, 1))], "children": [cell(i) for i in range(3)]}


def tab_body(i, cate):
    at = f"@Contents/Body{i}/"
    top = rt((0, -1160), (1000, 1200), (0.5, 1))  # top edge 560 below the screen top
    if cate:
        comp = {"type": "ShopHeroContainer", "heroesGroup": S + "HeroRow", "content": at + "Rows", "cate": cate,
                "number": 3, "rowHeight": 340}
    else:
        comp = {"type": "ShopPetContainer", "itemPetGroup": S + "PetRow", "content": at + "Rows", "rowHeight": 470}
    first = -170 if cate else -250  # a pet card is taller
    return node(f"Body{i}", [top, comp], [node("Rows", [rt((0, first), (1000, 0), (0.5, 1))])])


def notice_node(name, term):
    return node(name, [rt((0, -200), (720, 130)), img(S + "notice.svg", imageType="Sliced", sliceBorder=50,
                                                     raycastTarget=False), {"type": "CanvasGroup", "blocksRaycasts": False}],
                [node("Label", [stretch(), text(term=term, size=46, outline=5, wrap=False)])], active=False)


def pet_strip():
    # The pets that can follow the hero, the one taken along ticked; the same on every tab.
    markers = []
    for i in range(5):
        at = f"@PetStrip/Pet{i}/"
        markers.append(node(f"Pet{i}", [rt(((i - 2) * 150, 0), (124, 124)), img(S + "pet_slot.svg", raycastTarget=False),
                                        {"type": "ShowIconPet", "img": at + "Icon", "idPet": i}], [
            # First child: shown on the taken pet only.
            node("Tick", [stretch(), img(S + "pet_slot_on.svg", raycastTarget=False)], [
                node("Check", [rt((44, 44), (52, 52)), img(S + "check.svg", raycastTarget=False)])], active=False),
            node("Icon", [rt((0, 0), (96, 96)), img(f"Textures/Pets/pet_{i}_icon", preserveAspect=True, raycastTarget=False)]),
        ]))
    return node("PetStrip", [rt((0, 150), (800, 160), (0.5, 0)), img(H + "pill.svg", imageType="Sliced", sliceBorder=36,
                                                                     raycastTarget=False)], markers)


def shop_template():
    tabs, highlights = [], []
    for i, (_, term) in enumerate(TABS):
        x = -375 + i * 250
        tabs.append(node(f"Tab{i}", [rt((x, -420), (236, 110), (0.5, 1)), img(S + "tab_off.svg", imageType="Sliced", sliceBorder=30),
                                     {"type": "RippleButton", "activeScale": 1.05}],
                         [node("Label", [stretch(), text(term=term, size=38, outline=4, wrap=False)])]))
        # The shown tab's highlight covers its button: choosing the tab already open is no tap.
        highlights.append(node(f"Highlight{i}", [rt((x, -420), (244, 118), (0.5, 1)),
                                                 img(S + "tab_on.svg", imageType="Sliced", sliceBorder=30)],
                               [node("Label", [stretch(), text(term=term, size=40, outline=4, wrap=False)])]))
    # Small clouds drifting behind the title. The strip moves by its span's width every 120 frames and
    # its parts sit two spans apart.
    clouds = [node(f"Cloud{k}", [rt((k * 240, (k % 2) * 30 - 15), (170, 80)),
                                 img(H + "cloud.svg", color="#ffffff70", raycastTarget=False)]) for k in range(6)]
    strip = node("Clouds", [rt((60, -240), (0, 0), (0, 1)),
                            {"type": "WindowRun", "rect": "@Clouds/Span",
                             "trans": [f"@Clouds/Cloud{k}" for k in range(6)]}],
                 [node("Span", [rt((0, 0), (120, 10))])] + clouds)
    return {
        "name": "ShopPanel",
        "components": [stretch(), {
            "type": "ShopPanel", "btnBack": "@BackButton",
            "btnHeaderShadow": [f"@Tabs/Tab{i}" for i in range(len(TABS))],
            "header": [f"@Headers/Highlight{i}" for i in range(len(TABS))],
            "content": [f"@Contents/Body{i}" for i in range(len(TABS))],
            "notifyInternet": "@Notices/NotifyInternet", "notifyGold": "@Notices/NotifyGold",
            "notifyUnlocked": "@Notices/NotifyUnlocked", "coinText": "@Balance/CoinText"}],
        "children": [
            node("Background", [stretch(), img(H + "background.svg")]),
            node("Shade", [stretch(), img(color="#00000040", raycastTarget=False)]),
            strip,
            # Narrow enough to stay clear of the balance whatever the language: a longer word shrinks.
            node("Title", [rt((-40, -200), (440, 140), (0.5, 1)), text(term="Shop_Title", size=100, outline=9, wrap=False)]),
            node("Balance", [rt((-200, -200), (300, 96), (1, 1)), img(H + "pill.svg", imageType="Sliced", sliceBorder=36,
                                                                      raycastTarget=False)], [
                node("Icon", [rt((-100, 0), (90, 90)), img(H + "icon_coin.svg", preserveAspect=True, raycastTarget=False)]),
                node("CoinText", [rt((30, 0), (180, 80)), text(txt="0", size=52, outline=5)])]),
            node("Tabs", [stretch()], tabs),
            node("Headers", [stretch()], highlights),
            node("Contents", [stretch()], [tab_body(i, cate) for i, (cate, _) in enumerate(TABS)]),
            pet_strip(),
            node("BackButton", [rt((110, -200), (130, 130), (0, 1)), img(C + "icon_close.svg"), {"type": "RippleButton"}]),
            node("Notices", [stretch()], [notice_node("NotifyInternet", "Shop_No_Internet"),
                                          notice_node("NotifyGold", "Shop_Not_Enough_Gold"),
                                          notice_node("NotifyUnlocked", "Shop_Unlocked")]),
        ],
    }


TEMPLATES = {
    "ShopPanel/ShopPanel.json": shop_template,
    "ShopPanel/HeroRow.json": lambda: row("HeroRow", hero_cell, 320),
    "ShopPanel/PetRow.json": lambda: row("PetRow", pet_cell, 450),
}


def main():
    for rel, body in FILES.items():
        path = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(body)
    for rel, build in TEMPLATES.items():
        with open(os.path.join(ROOT, rel), "w") as f:
            json.dump(build(), f, indent=1)
            f.write("\n")
    print(f"wrote {len(FILES) + len(TEMPLATES)} files under {os.path.normpath(ROOT)}")


if __name__ == "__main__":
    main()
