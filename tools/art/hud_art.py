#!/usr/bin/env python3
"""The in-level bar: its pictures and its panel template.

Writes (relative to the repository root):
  assets/Prefabs/UI/IngamePanel/*.svg
  assets/Prefabs/UI/IngamePanel/IngamePanel.json

Laid out for the 1080 x 1920 portrait canvas. The level's play area leaves a 240-unit band at the top
and a 312-unit band at the bottom of that canvas; the bars stay inside them.
Run `python3 tools/art/hud_art.py` again after changing anything here.
"""
import json
import os
from uipalette import OUTLINE, CREAM, FRAME, GREEN, GREEN_DARK, ORANGE, ORANGE_DARK, GOLD, GOLD_DARK, WHITE, svg  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FOLDER = "Prefabs/UI/IngamePanel"
OUT_DIR = os.path.join(ROOT, "assets", FOLDER)


SLOTS = 5
TOP_H = 240
BOTTOM_H = 312


def round_button(fill, dark, glyph):
    """A round button 160 across: dark drop, coloured face with the outline, one shine, a white glyph."""
    return svg(160, 160, "\n".join([
        '<circle cx="80" cy="86" r="72" fill="%s"/>' % OUTLINE,
        '<circle cx="80" cy="80" r="70" fill="%s" stroke="%s" stroke-width="7"/>' % (fill, OUTLINE),
        '<path d="M22 92 A60 60 0 0 0 138 92 A62 50 0 0 1 22 92 Z" fill="%s" opacity="0.55"/>' % dark,
        '<ellipse cx="80" cy="40" rx="40" ry="14" fill="#ffffff" opacity="0.35"/>',
        glyph,
    ]))


HOME_GLYPH = ('<path d="M80 38 L124 76 L112 76 L112 118 L92 118 L92 94 L68 94 L68 118 L48 118 L48 76 L36 76 Z" '
              'fill="#ffffff" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % OUTLINE)
REPLAY_GLYPH = ('<path d="M80 46 A34 34 0 1 0 114 80" fill="none" stroke="%s" stroke-width="22" '
                'stroke-linecap="round"/>'
                '<path d="M80 46 A34 34 0 1 0 114 80" fill="none" stroke="#ffffff" stroke-width="11" '
                'stroke-linecap="round"/>'
                '<path d="M74 26 L104 46 L74 66 Z" fill="#ffffff" stroke="%s" stroke-width="6" '
                'stroke-linejoin="round"/>' % (OUTLINE, OUTLINE))


def pill_button(fill, dark):
    """The wide button, as button_green: drop, face, outline, shine; no text in the art."""
    return svg(440, 150, "\n".join([
        '<rect x="6" y="14" width="428" height="130" rx="60" fill="%s"/>' % OUTLINE,
        '<rect x="6" y="6" width="428" height="126" rx="60" fill="%s" stroke="%s" stroke-width="8"/>' % (fill, OUTLINE),
        '<rect x="12" y="84" width="416" height="42" rx="21" fill="%s" opacity="0.45"/>' % dark,
        '<rect x="34" y="20" width="372" height="30" rx="15" fill="#ffffff" opacity="0.35"/>',
    ]))


VIDEO_ICON = svg(100, 100, "\n".join([
    '<rect x="8" y="24" width="62" height="52" rx="12" fill="#ffffff" stroke="%s" stroke-width="6"/>' % OUTLINE,
    '<path d="M70 44 L92 30 L92 70 L70 56 Z" fill="#ffffff" stroke="%s" stroke-width="6" '
    'stroke-linejoin="round"/>' % OUTLINE,
    '<path d="M30 38 L52 50 L30 62 Z" fill="%s"/>' % ORANGE,
]))

SKIP_ARROWS = svg(100, 100, "\n".join([
    '<path d="M14 24 L50 50 L14 76 Z" fill="#ffffff" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % OUTLINE,
    '<path d="M50 24 L86 50 L50 76 Z" fill="#ffffff" stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % OUTLINE,
]))

STRIP_BACK = svg(680, 128, "\n".join([
    '<rect x="5" y="11" width="670" height="112" rx="56" fill="%s" opacity="0.6"/>' % OUTLINE,
    '<rect x="5" y="5" width="670" height="112" rx="56" fill="%s" stroke="%s" stroke-width="7"/>' % (FRAME, OUTLINE),
    '<rect x="17" y="16" width="646" height="90" rx="45" fill="%s"/>' % CREAM,
    '<rect x="40" y="24" width="600" height="16" rx="8" fill="#ffffff" opacity="0.55"/>',
]))

TRACK = svg(500, 16, '<rect x="0" y="2" width="500" height="12" rx="6" fill="#d8c29f"/>')

CONNECTOR = svg(60, 20, '<rect x="0" y="2" width="60" height="16" rx="6" fill="%s" stroke="%s" stroke-width="3"/>'
                % (GREEN, OUTLINE))

SLOT_BORDER = svg(100, 100, "\n".join([
    '<circle cx="50" cy="50" r="45" fill="#efe0c4" stroke="%s" stroke-width="7"/>' % FRAME,
    '<circle cx="50" cy="50" r="48.5" fill="none" stroke="%s" stroke-width="3"/>' % OUTLINE,
]))

SLOT_BORDER_FINISH = svg(100, 100, "\n".join([
    '<circle cx="50" cy="50" r="44" fill="%s" stroke="%s" stroke-width="9"/>' % (CREAM, GOLD),
    '<circle cx="50" cy="50" r="48.5" fill="none" stroke="%s" stroke-width="3"/>' % OUTLINE,
    '<circle cx="50" cy="50" r="38.5" fill="none" stroke="%s" stroke-width="2"/>' % GOLD_DARK,
    '<path d="M22 30 A34 34 0 0 1 50 14" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" '
    'opacity="0.7"/>',
]))

SLOT_FILL = svg(100, 100, "\n".join([
    '<circle cx="50" cy="50" r="48" fill="%s"/>' % GREEN,
    '<path d="M6 58 A44 44 0 0 0 94 58 A46 34 0 0 1 6 58 Z" fill="%s" opacity="0.6"/>' % GREEN_DARK,
]))

SLOT_GLOW = svg(140, 140, "\n".join([
    '<circle cx="70" cy="70" r="66" fill="%s" opacity="0.35"/>' % GOLD,
    '<circle cx="70" cy="70" r="58" fill="%s" opacity="0.45"/>' % GOLD,
]))

TICK = svg(60, 60, "\n".join([
    '<circle cx="30" cy="30" r="26" fill="%s" stroke="%s" stroke-width="4"/>' % (GREEN, OUTLINE),
    '<path d="M17 31 L27 41 L44 20" fill="none" stroke="%s" stroke-width="11" stroke-linecap="round" '
    'stroke-linejoin="round"/>' % OUTLINE,
    '<path d="M17 31 L27 41 L44 20" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" '
    'stroke-linejoin="round"/>',
]))

BOTTOM_SHADE = svg(108, 64, "\n".join([
    '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
    '<stop offset="0" stop-color="#1a1420" stop-opacity="0"/>'
    '<stop offset="1" stop-color="#1a1420" stop-opacity="0.55"/></linearGradient></defs>',
    '<rect x="0" y="0" width="108" height="64" fill="url(#g)"/>',
]))

TOP_SHADE = svg(108, 64, "\n".join([
    '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
    '<stop offset="0" stop-color="#1a1420" stop-opacity="0.55"/>'
    '<stop offset="1" stop-color="#1a1420" stop-opacity="0"/></linearGradient></defs>',
    '<rect x="0" y="0" width="108" height="64" fill="url(#g)"/>',
]))

PICTURES = {
    "btn_home": round_button(ORANGE, ORANGE_DARK, HOME_GLYPH),
    "btn_replay": round_button(GREEN, GREEN_DARK, REPLAY_GLYPH),
    "btn_skip": pill_button(ORANGE, ORANGE_DARK),
    "icon_video": VIDEO_ICON,
    "icon_skip": SKIP_ARROWS,
    "strip_back": STRIP_BACK,
    "strip_track": TRACK,
    "stage_connector": CONNECTOR,
    "stage_border": SLOT_BORDER,
    "stage_border_finish": SLOT_BORDER_FINISH,
    "stage_fill": SLOT_FILL,
    "stage_glow": SLOT_GLOW,
    "stage_tick": TICK,
    "bottom_shade": BOTTOM_SHADE,
    "top_shade": TOP_SHADE,
}


def art(name):
    return FOLDER + "/" + name


def rect(**kw):
    r = {"type": "RectTransform"}
    r.update(kw)
    return r


def image(sprite, **kw):
    c = {"type": "Image", "sprite": art(sprite), "raycastTarget": False}
    c.update(kw)
    return c


def stage(i):
    at = "@TopPanel/Strip/Topbar/Stage%d/" % i  # references start at the template root
    return {
        "name": "Stage%d" % i,
        "components": [
            rect(sizeDelta=[100, 100]),
            {"type": "IngameProcess", "imgBorder": at + "Border", "imgTarget": at + "Target",
             "process": at + "Process", "circle": at + "Circle", "currentLevel": at + "Current", "Tick": at + "Tick",
             "finishBorder": art("stage_border_finish")},
        ],
        "children": [
            {"name": "Process", "components": [
                rect(anchorMin=[1, 0.5], anchorMax=[1, 0.5], pivot=[0, 0.5], anchoredPosition=[-8, 0],
                     sizeDelta=[40, 18]),
                image("stage_connector")]},
            {"name": "Current", "components": [rect(sizeDelta=[136, 136]), image("stage_glow")]},
            {"name": "Border", "components": [rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
                                              image("stage_border")]},
            {"name": "Circle", "components": [rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-22, -22]),
                                              image("stage_fill")]},
            {"name": "Target", "components": [
                rect(sizeDelta=[66, 66]),
                {"type": "Image", "sprite": "Textures/icon_princess", "preserveAspect": True,
                 "raycastTarget": False}]},
            {"name": "Tick", "components": [
                rect(anchorMin=[1, 0], anchorMax=[1, 0], anchoredPosition=[-10, 10], sizeDelta=[46, 46]),
                image("stage_tick")]},
        ],
    }


def button(name, sprite, **layout):
    return {"name": name, "components": [
        rect(**layout),
        {"type": "Image", "sprite": art(sprite)},
        {"type": "RippleButton"},
    ]}


def template():
    top = {
        "name": "TopPanel",
        "components": [
            rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, TOP_H]),
            {"type": "IngameTopPanel", "topbar": "@TopPanel/Strip/Topbar",
             "process": ["@TopPanel/Strip/Topbar/Stage%d" % i for i in range(SLOTS)],
             "txtLevel": "@TopPanel/Caption", "replayButton": "@TopPanel/ReplayButton",
             "homeButton": "@TopPanel/HomeButton"},
        ],
        "children": [
            {"name": "Shade", "components": [
                rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]), image("top_shade")]},
            button("HomeButton", "btn_home", anchorMin=[0, 1], anchorMax=[0, 1], anchoredPosition=[104, -124],
                   sizeDelta=[150, 150]),
            button("ReplayButton", "btn_replay", anchorMin=[1, 1], anchorMax=[1, 1],
                   anchoredPosition=[-104, -124], sizeDelta=[150, 150]),
            {"name": "Caption", "components": [
                rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], anchoredPosition=[0, -50], sizeDelta=[560, 80]),
                {"type": "Text", "text": "", "fontSize": 60, "color": WHITE, "outlineWidth": 7,
                 "outlineColor": OUTLINE, "raycastTarget": False}]},
            {"name": "Strip", "components": [
                rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], anchoredPosition=[0, -158], sizeDelta=[680, 128]),
                image("strip_back")],
             "children": [
                 {"name": "Track", "components": [rect(sizeDelta=[500, 16]), image("strip_track")]},
                 {"name": "Topbar", "components": [
                     rect(sizeDelta=[640, 100]),
                     {"type": "HorizontalLayoutGroup", "spacing": 28, "childAlignment": "MiddleCenter"}],
                  "children": [stage(i) for i in range(SLOTS)]},
             ]},
        ],
    }
    bottom = {
        "name": "BottomPanel",
        "components": [
            rect(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], sizeDelta=[0, BOTTOM_H]),
            {"type": "IngameBottomPanel", "btnSkip": "@BottomPanel/SkipButton", "blackImg": "@BottomPanel/BlackImg"},
        ],
        "children": [
            {"name": "BlackImg", "components": [
                rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]), image("bottom_shade")]},
            {"name": "SkipButton", "components": [
                rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], anchoredPosition=[0, 150], sizeDelta=[440, 150]),
                {"type": "Image", "sprite": art("btn_skip")},
                {"type": "RippleButton"}],
             "children": [
                 {"name": "Video", "components": [
                     rect(anchoredPosition=[-148, 6], sizeDelta=[92, 92]), image("icon_video")]},
                 {"name": "Label", "components": [
                     rect(anchoredPosition=[30, 6], sizeDelta=[250, 100]),
                     {"type": "Text", "term": "Skip", "fontSize": 64, "color": WHITE, "outlineWidth": 7,
                      "outlineColor": OUTLINE, "raycastTarget": False}]},
                 {"name": "Arrows", "components": [
                     rect(anchoredPosition=[160, 6], sizeDelta=[60, 60]), image("icon_skip")]},
             ]},
        ],
    }
    return {
        "name": "IngamePanel",
        "components": [
            rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0]),
            {"type": "IngamePanel", "physicBackEnable": False, "topPanel": "@TopPanel",
             "bottomPanel": "@BottomPanel", "replayButton": "@TopPanel/ReplayButton",
             "homeButton": "@TopPanel/HomeButton"},
        ],
        "children": [top, bottom],
    }


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    for name, text in PICTURES.items():
        with open(os.path.join(OUT_DIR, name + ".svg"), "w") as f:
            f.write(text)
    with open(os.path.join(OUT_DIR, "IngamePanel.json"), "w") as f:
        json.dump(template(), f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
