#!/usr/bin/env python3
"""Settings and rating popups: their pictures (SVG) and templates.

Both are animated popups on the lives popups' frame, ribbon and buttons (tools/art/lives_art.py): the
settings with its switches, language and text-size choices and version line; the rating popup with its
five stars and its thank-you body.
"""
import json
import os
from uipalette import OUT, CREAM, TEXT, GREEN, GOLD, GOLD_DARK, WHITE, svg  # noqa: E402
from lives_art import pic, rect, node, image, text, label, button, close_button, frame, ribbon, dim, write  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Prefabs", "UI")
S = "Prefabs/UI/SettingPopup/"
R = "Prefabs/UI/RateMe/"
GREY = "#a89a8a"
GREY_DARK = "#74675a"

STAR = ("M100 12 L125 70 L188 76 L140 118 L155 180 L100 148 L45 180 L60 118 L12 76 L75 70 Z")


def settings_art():
    out = {}
    # Switch pills: green "on", grey "off" (9-sliced, border 44 like the other buttons).
    for name, fill, shade in (("switch_on", GREEN, "#2f8f2e"), ("switch_off", GREY, GREY_DARK)):
        out[name] = svg(240, 120, "\n".join([
            f'  <rect x="6" y="12" width="228" height="104" rx="52" fill="{OUT}"/>',
            f'  <rect x="6" y="6" width="228" height="100" rx="50" fill="{shade}" stroke="{OUT}" stroke-width="8"/>',
            f'  <rect x="12" y="12" width="216" height="78" rx="39" fill="{fill}"/>',
            '  <rect x="34" y="20" width="172" height="18" rx="9" fill="#ffffff" opacity="0.35"/>',
        ]))
    # Row icons: white glyphs on a brown disc.
    disc = f'  <circle cx="50" cy="50" r="44" fill="#7a4a25" stroke="{OUT}" stroke-width="6"/>'
    out["icon_sound"] = svg(100, 100, "\n".join([
        disc,
        f'  <path d="M26 42 H38 L54 28 V72 L38 58 H26 Z" fill="{WHITE}" stroke="{WHITE}" stroke-width="3" stroke-linejoin="round"/>',
        f'  <path d="M62 38 Q70 50 62 62 M68 30 Q82 50 68 70" fill="none" stroke="{WHITE}" stroke-width="6" stroke-linecap="round"/>',
    ]))
    out["icon_music"] = svg(100, 100, "\n".join([
        disc,
        f'  <path d="M42 66 V30 L70 24 V60" fill="none" stroke="{WHITE}" stroke-width="7" stroke-linejoin="round"/>',
        f'  <ellipse cx="36" cy="67" rx="10" ry="8" fill="{WHITE}"/><ellipse cx="64" cy="61" rx="10" ry="8" fill="{WHITE}"/>',
    ]))
    out["icon_vibrate"] = svg(100, 100, "\n".join([
        disc,
        f'  <rect x="38" y="24" width="24" height="52" rx="6" fill="{WHITE}"/>',
        f'  <path d="M28 36 L22 44 L28 52 L22 60 M72 36 L78 44 L72 52 L78 60" fill="none" stroke="{WHITE}" stroke-width="5" '
        'stroke-linecap="round" stroke-linejoin="round"/>',
    ]))
    out["icon_language"] = svg(100, 100, "\n".join([
        disc,
        f'  <circle cx="50" cy="50" r="26" fill="none" stroke="{WHITE}" stroke-width="6"/>',
        f'  <ellipse cx="50" cy="50" rx="11" ry="26" fill="none" stroke="{WHITE}" stroke-width="5"/>',
        f'  <path d="M24 50 H76 M30 36 H70 M30 64 H70" stroke="{WHITE}" stroke-width="4"/>',
    ]))
    out["icon_text"] = svg(100, 100, "\n".join([
        disc,
        f'  <path d="M20 70 L34 30 L48 70 M25 56 H43" fill="none" stroke="{WHITE}" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>',
        f'  <path d="M56 70 L66 44 L76 70 M59 62 H73" fill="none" stroke="{WHITE}" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>',
    ]))
    # The home's settings button glyph: a gear.
    teeth = "".join(f'<rect x="44" y="10" width="12" height="20" rx="3" fill="{WHITE}" transform="rotate({a} 50 50)"/>'
                    for a in range(0, 360, 45))
    out["icon_gear"] = svg(100, 100, "\n".join([
        f'  {teeth}',
        f'  <circle cx="50" cy="50" r="26" fill="{WHITE}"/>',
        '  <circle cx="50" cy="50" r="11" fill="#ff9a2e"/>',
    ]))
    return out


def rate_art():
    return {
        "star_on": svg(200, 200, "\n".join([
            f'  <path d="{STAR}" fill="{GOLD}" stroke="{OUT}" stroke-width="9" stroke-linejoin="round"/>',
            f'  <path d="M100 40 L112 72 L146 76" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round" opacity="0.55"/>',
            f'  <path d="M60 160 L100 138 L140 160" fill="none" stroke="{GOLD_DARK}" stroke-width="8" stroke-linecap="round" opacity="0.7"/>',
        ])),
        "star_off": svg(200, 200, "\n".join([
            f'  <path d="{STAR}" fill="#e8dcc6" stroke="{OUT}" stroke-width="9" stroke-linejoin="round"/>',
            f'  <path d="M60 160 L100 138 L140 160" fill="none" stroke="#c9b89c" stroke-width="8" stroke-linecap="round"/>',
        ])),
        "thanks_heart": svg(200, 180, "\n".join([
            f'  <path d="M100 168 C64 142 14 108 14 64 C14 34 38 14 66 14 C82 14 94 23 100 35 C106 23 118 14 134 14 '
            f'C162 14 186 34 186 64 C186 108 136 142 100 168 Z" fill="#e5483b" stroke="{OUT}" stroke-width="9"/>',
            '  <path d="M48 52 Q54 34 72 32" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" opacity="0.6"/>',
        ])),
    }


# ---- settings ---------------------------------------------------------------------------------------

def switch_row(key, y, term, icon):
    at = f"@Body/{key}Row/Switch/"
    row = node(f"{key}Row", [rect((0, y), (800, 130))], [
        node("Icon", [rect((-340, 0), (100, 100)), image(S + icon, aspect=True)]),
        node("Label", [rect((-90, 0), (380, 100)), text(term, size=58, align="Left")]),
        node("Switch", [rect((250, 0), (250, 112)), image(S + "switch_off", sliced=44, color="#ffffff00", raycast=True),
                        {"type": "RippleButton", "activeScale": 1.1}], [
            node("On", [rect(stretch=True), image(S + "switch_on", sliced=44)], [
                label("Label", (0, 6), (200, 80), term="Switch_On", fsize=46, color="#ffffff", outline=5)]),
            node("Off", [rect(stretch=True), image(S + "switch_off", sliced=44)], [
                label("Label", (0, 6), (200, 80), term="Switch_Off", fsize=46, color="#ffffff", outline=5)],
                 active=False),
        ]),
    ])
    return row, at + "On", at + "Off", f"@Body/{key}Row/Switch"


def choice(name, x, term, fsize=48):
    # Orange while not chosen; the green mark shows on the current choice.
    return node(name, [rect((x, 0), (330, 116)), image(pic("btn_orange"), sliced=44, raycast=True),
                       {"type": "RippleButton", "activeScale": 1.1}], [
        node("Mark", [rect(stretch=True), image(pic("btn_green"), sliced=44)], active=False),
        label("Label", (0, 6), (290, 86), term=term, fsize=fsize, color="#ffffff", outline=6),
    ])


def choice_rows(key, y, term, icon, choices):
    heading = node(f"{key}Heading", [rect((0, y), (800, 90))], [
        node("Icon", [rect((-340, 0), (100, 100)), image(S + icon, aspect=True)]),
        node("Label", [rect((60, 0), (680, 90)), text(term, size=58, align="Left")]),
    ])
    row = node(f"{key}Choices", [rect((40, y - 125), (720, 120))],
               [choice(n, (i - (len(choices) - 1) / 2) * 350, t, fs) for i, (n, t, fs) in enumerate(choices)])
    return heading, row


def link(name, x, term):
    return node(name, [rect((x, 0), (280, 104)), image(pic("btn_orange"), sliced=40, raycast=True),
                       {"type": "RippleButton", "activeScale": 1.1}], [
        label("Label", (0, 5), (256, 80), term=term, fsize=40, color="#ffffff", outline=5),
    ])


def setting_popup():
    sound, sound_on, sound_off, sound_btn = switch_row("Sound", 450, "Sound", "icon_sound")
    music, music_on, music_off, music_btn = switch_row("Music", 315, "Music", "icon_music")
    vib, vib_on, vib_off, vib_btn = switch_row("Vibrate", 180, "Vibration", "icon_vibrate")
    lang_head, lang_row = choice_rows("Language", 45, "Language", "icon_language",
                                      [("English", "Lang_en", 48), ("Spanish", "Lang_es", 48)])
    size_head, size_row = choice_rows("TextSize", -210, "Text_Size", "icon_text",
                                      [("Normal", "Text_Normal", 44), ("Large", "Text_Large", 56)])
    # The maker's other games and pages, under everything the player changes.
    links = node("Links", [rect((0, -560), (880, 110))], [
        link("MoreGames", -293, "Promo_More_Games"),
        link("Privacy", 0, "Privacy_Policy"),
        link("Terms", 293, "Terms_Of_Use"),
    ])
    body = node("Body", [rect((0, 0), (920, 1480))], [
        frame((920, 1480)),
        ribbon((0, 690), "Setting", title_name="Title"),
        close_button((400, 650)),
        sound, music, vib, lang_head, lang_row, size_head, size_row,
        label("SizeHint", (0, -440), (780, 120), term="Text_Size_Hint", fsize=34, bold=False),
        links,
        label("Version", (0, -665), (700, 60), value="version", fsize=32, bold=False),
    ])
    L = "@Body/LanguageChoices/"
    T = "@Body/TextSizeChoices/"
    return node("SettingPopup", [
        rect(stretch=True),
        {"type": "SettingPopup", "backGround": "@Dim", "mainPanel": "@Body", "duration": 0.25,
         "soundButton": sound_btn, "musicButton": music_btn, "vibrateButton": vib_btn, "closeButton": "@Body/Close",
         "soundOn": sound_on, "soundOff": sound_off, "musicOn": music_on, "musicOff": music_off,
         "vibrateOn": vib_on, "vibrateOff": vib_off, "versionText": "@Body/Version",
         "languageButtons": [L + "English", L + "Spanish"], "languages": ["en", "es"],
         "languageMarks": [L + "English/Mark", L + "Spanish/Mark"],
         "normalTextButton": T + "Normal", "largeTextButton": T + "Large",
         "normalTextMark": T + "Normal/Mark", "largeTextMark": T + "Large/Mark",
         "moreGamesButton": "@Body/Links/MoreGames", "privacyButton": "@Body/Links/Privacy",
         "termsButton": "@Body/Links/Terms"},
    ], [dim(), body])


# ---- rating -----------------------------------------------------------------------------------------

def rate_me():
    stars = [node(f"Star{i}", [rect(((i - 2) * 160, 0), (148, 148)), image(R + "star_off", aspect=True)])
             for i in range(5)]
    main = node("Main", [rect(stretch=True)], [
        label("Question", (0, 210), (780, 100), term="Like_this game?", fsize=66),
        label("Hint", (0, 122), (780, 80), term="Rate_Hint", fsize=38, bold=False),
        # The picker takes the press over the whole row; the stars themselves take no pointer.
        node("Stars", [rect((0, -25), (840, 190)), image(color="#ffffff00", raycast=True),
                       {"type": "RateMeStar", "star": [f"@Body/Main/Stars/Star{i}" for i in range(5)],
                        "starPick": R + "star_on"}], stars),
        button("RateButton", (0, -235), (480, 160), pic("btn_green"), "Rate_Button", fsize=62),
    ])
    thanks = node("Thanks", [rect(stretch=True)], [
        node("Heart", [rect((0, 90), (220, 200)), image(R + "thanks_heart", aspect=True)]),
        label("Text", (0, -70), (800, 110), term="Thank you very much!!!", fsize=64),
        label("TapToContinue", (0, -230), (700, 80), term="TAP_TO_CONTINUE", fsize=44, color="#7a4a25", active=False),
        # Anywhere on the card continues.
        node("Claim", [rect(stretch=True), image(color="#ffffff00", raycast=True), {"type": "RippleButton", "activeScale": 1}]),
    ], active=False)
    body = node("Body", [rect((0, 0), (920, 860))], [
        frame((920, 860)),
        ribbon((0, 370), "RATING", title_name="Title"),
        main, thanks,
        close_button((400, 330)),
    ])
    return node("RateMe", [
        rect(stretch=True),
        {"type": "RateMe", "backGround": "@Dim", "mainPanel": "@Body", "duration": 0.25,
         "rateButton": "@Body/Main/RateButton", "close": "@Body/Close", "claim": "@Body/Thanks/Claim",
         "main": "@Body/Main", "thanks": "@Body/Thanks", "star": "@Body/Main/Stars",
         "txtTapToContinue": "@Body/Thanks/TapToContinue"},
    ], [dim(), body])


def main():
    for name, content in settings_art().items():
        write(os.path.join(ROOT, "SettingPopup"), name + ".svg", content)
    for name, content in rate_art().items():
        write(os.path.join(ROOT, "RateMe"), name + ".svg", content)
    for tpl in (setting_popup(), rate_me()):
        write(os.path.join(ROOT, tpl["name"]), tpl["name"] + ".json", json.dumps(tpl, indent=2) + "\n")


if __name__ == "__main__":
    main()
