#!/usr/bin/env python3
"""Level-select art: the level cells' pictures (SVG), the panel template and its row template.

The panel holds a recycling list of rows (CellRow), four cells to a row. A cell is a stone tile with a
padlock (locked); the green tile covers the padlock once the level is unlocked, and the gold ring with
its star marks the current level. Run from anywhere:  python3 tools/art/select_art.py
"""
import json
import os
from uipalette import OUTLINE, GREEN, GREEN_DARK, GOLD, GOLD_DARK, svg  # noqa: E402
from ui_art import rt, stretch, img, text, node, H, C  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Prefabs", "UI")
NAME = "SelectLevelPanel"
S = "Prefabs/UI/%s/" % NAME
STONE = "#8a7f73"
STONE_DARK = "#5e554c"

ROW_HEIGHT = 240
CELL = 220
CELL_X = [-375, -125, 125, 375]


def tile(fill, shade):
    # A rounded tile with a darker base and one shine (9-sliced, border 50).
    return svg(200, 200, "\n".join([
        f'  <rect x="6" y="14" width="188" height="180" rx="38" fill="{OUTLINE}"/>',
        f'  <rect x="6" y="6" width="188" height="180" rx="38" fill="{shade}" stroke="{OUTLINE}" stroke-width="7"/>',
        f'  <rect x="12" y="12" width="176" height="150" rx="32" fill="{fill}"/>',
        '  <rect x="30" y="22" width="140" height="20" rx="10" fill="#ffffff" opacity="0.3"/>',
    ]))


def padlock():
    return svg(100, 110, "\n".join([
        f'  <path d="M28 52 V36 C28 20 38 10 50 10 C62 10 72 20 72 36 V52" fill="none" stroke="{OUTLINE}" '
        'stroke-width="18" stroke-linecap="round"/>',
        '  <path d="M28 52 V36 C28 20 38 10 50 10 C62 10 72 20 72 36 V52" fill="none" stroke="#c9d3de" '
        'stroke-width="8" stroke-linecap="round"/>',
        f'  <rect x="14" y="48" width="72" height="56" rx="14" fill="{GOLD}" stroke="{OUTLINE}" stroke-width="7"/>',
        f'  <circle cx="50" cy="72" r="8" fill="{OUTLINE}"/>',
        f'  <rect x="46" y="74" width="8" height="16" rx="3" fill="{OUTLINE}"/>',
    ]))


def ring():
    # Drawn around the current level's tile.
    return svg(240, 240, "\n".join([
        f'  <rect x="8" y="8" width="224" height="224" rx="52" fill="none" stroke="{OUTLINE}" stroke-width="22"/>',
        f'  <rect x="8" y="8" width="224" height="224" rx="52" fill="none" stroke="{GOLD}" stroke-width="12"/>',
    ]))


def star():
    return svg(100, 100, (
        f'<path d="M50 6 L63 36 L95 38 L70 58 L78 90 L50 72 L22 90 L30 58 L5 38 L37 36 Z" fill="{GOLD}" '
        f'stroke="{OUTLINE}" stroke-width="6" stroke-linejoin="round"/>\n'
        '<path d="M34 40 L44 24" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.6"/>'))


FILES = {
    "tile_locked.svg": tile(STONE, STONE_DARK),
    "tile_open.svg": tile(GREEN, GREEN_DARK),
    "padlock.svg": padlock(),
    "ring.svg": ring(),
    "star.svg": star(),
}


def cell(i):
    at = f"@Cell{i}/"
    box = at + "Container/"
    return node(f"Cell{i}", [
        rt((CELL_X[i], 0), (CELL, CELL)),
        {"type": "ItemCellView", "levelTxt": box + "Level", "unlockImg": box + "Open", "currentImg": box + "Current",
         "btnItem": at + "Container", "container": at + "Container"},
    ], [
        # The button is the whole tile: a press that becomes a scroll lets go of it.
        node("Container", [stretch(), img(S + "tile_locked.svg", imageType="Sliced", sliceBorder=50),
                           {"type": "RippleButton", "activeScale": 1.1}], [
            # A badge in the corner, clear of the number.
            node("Padlock", [rt((70, -62), (70, 77)), img(S + "padlock.svg", preserveAspect=True, raycastTarget=False)]),
            node("Open", [stretch(), img(S + "tile_open.svg", imageType="Sliced", sliceBorder=50, raycastTarget=False)]),
            node("Current", [rt((0, 0), (CELL + 24, CELL + 24)), img(S + "ring.svg", imageType="Sliced", sliceBorder=60,
                                                                     raycastTarget=False)], [
                node("Star", [rt((0, CELL / 2 + 4), (76, 76)), img(S + "star.svg", raycastTarget=False)]),
            ]),
            node("Level", [rt((0, 6), (200, 110)), text(txt="001", size=72, outline=7, wrap=False)]),
        ]),
    ])


def row_template():
    return {"name": "CellRow",
            "components": [rt((0, 0), (1000, ROW_HEIGHT), (0.5, 1)),
                           {"type": "CellViewSelectLevel", "rowCellViews": [f"@Cell{i}" for i in range(4)]}],
            "children": [cell(i) for i in range(4)]}


def panel_template():
    return {
        "name": NAME,
        "components": [stretch(), {"type": NAME, "buttonBack": "@BackButton", "scroller": "@List",
                                   "cellViewPrefab": S + "CellRow", "numberOfCellsPerRow": 4}],
        "children": [
            node("Background", [stretch(), img(H + "background.svg")]),
            node("Shade", [stretch(), img(color="#00000050", raycastTarget=False)]),
            node("Title", [rt((0, -200), (640, 140), (0.5, 1)), text(term="Levels_Title", size=100, outline=9)]),
            # Rows from 330 below the top to 80 above the bottom.
            node("List", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                           "anchoredPosition": [0, -125], "sizeDelta": [-40, -410]},
                          {"type": "ScrollList", "itemTemplate": S + "CellRow", "itemSize": [0, ROW_HEIGHT],
                           "columns": 1, "spacing": [0, 14]}]),
            node("BackButton", [rt((110, -200), (130, 130), (0, 1)), img(C + "icon_close.svg"), {"type": "RippleButton"}]),
        ],
    }


def main():
    folder = os.path.join(ROOT, NAME)
    os.makedirs(folder, exist_ok=True)
    for name, body in FILES.items():
        with open(os.path.join(folder, name), "w") as f:
            f.write(body)
    for name, build in (("CellRow.json", row_template), (NAME + ".json", panel_template)):
        with open(os.path.join(folder, name), "w") as f:
            json.dump(build(), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
