#!/usr/bin/env python3
"""Art and templates of the sats panels: the welcome, name, withdraw (daily bar and cash-out clock),
leaderboard, tournament and notice panels, the loading overlay with its failed-login retry, and the
services object that carries the online components and holds all of them on one canvas.

Writes assets/Prefabs/UI/Sats*/ (SVG pictures and template JSON). The sats pictures live in the
SatsServices folder; frame, ribbon, buttons and the no-signal cloud are the lives popups' own
(tools/art/lives_art.py), so every popup keeps one look. Run from anywhere:  python3 tools/art/sats_art.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import lives_art as la  # noqa: E402
from lives_art import OUT, CREAM, TEXT, GOLD, svg, rect, node, image, text, dim  # noqa: E402

ROOT = la.ROOT
SHARED = "SatsServices"

SATS = "#ff9a2e"
SATS_DARK = "#c96d12"
SATS_LIGHT = "#ffc36b"
BROWN = "#5a3418"
RED = "#e5483b"
SILVER = "#c9d3de"
BRONZE = "#d08a4a"

BOLT = "M112 26 L58 108 L94 108 L80 174 L144 84 L106 84 Z"


def art():
    pics = {}
    # The sats coin: orange with a darker rim, a white lightning bolt and one shine.
    pics["sats_coin"] = svg(200, 200, (
        '<circle cx="100" cy="106" r="90" fill="%s"/>\n'
        '<circle cx="100" cy="100" r="90" fill="%s" stroke="%s" stroke-width="7"/>\n'
        '<circle cx="100" cy="100" r="68" fill="%s" stroke="%s" stroke-width="5"/>\n'
        '<path d="%s" fill="#ffffff" stroke="%s" stroke-width="7" stroke-linejoin="round"/>\n'
        '<path d="M42 76 C50 52 70 36 94 32" fill="none" stroke="#ffffff" stroke-width="11" '
        'stroke-linecap="round" opacity="0.55"/>'
    ) % (OUT, SATS_DARK, OUT, SATS, SATS_DARK, BOLT, OUT))
    # The daily bar: a dark track and an orange fill, both 9-sliced.
    pics["bar_track"] = svg(240, 80, (
        '<rect x="4" y="4" width="232" height="72" rx="36" fill="%s" stroke="%s" stroke-width="7"/>\n'
        '<rect x="18" y="50" width="204" height="12" rx="6" fill="#000000" opacity="0.18"/>'
    ) % (BROWN, OUT))
    pics["bar_fill"] = svg(240, 80, (
        '<rect x="4" y="4" width="232" height="72" rx="36" fill="%s"/>\n'
        '<rect x="4" y="40" width="232" height="36" rx="18" fill="%s" opacity="0.6"/>\n'
        '<rect x="22" y="14" width="196" height="16" rx="8" fill="#ffffff" opacity="0.45"/>'
    ) % (SATS, SATS_DARK))
    # The balance pill under the coin.
    pics["pill"] = svg(240, 100, (
        '<rect x="4" y="10" width="232" height="86" rx="43" fill="%s"/>\n'
        '<rect x="4" y="4" width="232" height="86" rx="43" fill="%s" stroke="%s" stroke-width="7"/>'
    ) % (OUT, BROWN, OUT))
    # The cash-out clock: a face, the remaining share as an orange disc (drawn filled), the hands on top.
    pics["clock_face"] = svg(120, 120, (
        '<circle cx="60" cy="60" r="54" fill="%s" stroke="%s" stroke-width="7"/>\n%s'
    ) % (CREAM, OUT, "\n".join(
        '<path d="M60 14 L60 24" stroke="%s" stroke-width="5" stroke-linecap="round" transform="rotate(%d 60 60)"/>'
        % (OUT, a) for a in range(0, 360, 90))))
    pics["clock"] = pics["clock_face"].replace("</svg>", (
        '<path d="M60 60 L60 28 M60 60 L82 70" stroke="%s" stroke-width="8" stroke-linecap="round"/>\n'
        '<circle cx="60" cy="60" r="7" fill="%s"/>\n</svg>') % (OUT, OUT))
    pics["clock_fill"] = svg(120, 120, '<circle cx="60" cy="60" r="44" fill="%s" opacity="0.85"/>' % SATS)
    pics["clock_hands"] = svg(120, 120, (
        '<path d="M60 60 L60 28 M60 60 L82 70" stroke="%s" stroke-width="8" stroke-linecap="round"/>\n'
        '<circle cx="60" cy="60" r="7" fill="%s"/>'
    ) % (OUT, OUT))
    # The winner's crown and the tournament cup.
    pics["crown"] = svg(200, 150, (
        '<path d="M20 122 L12 36 L60 78 L100 18 L140 78 L188 36 L180 122 Z" fill="%s" stroke="%s" '
        'stroke-width="8" stroke-linejoin="round"/>\n'
        '<rect x="18" y="114" width="164" height="26" rx="10" fill="#c98f12" stroke="%s" stroke-width="7"/>\n'
        '<circle cx="100" cy="86" r="12" fill="%s" stroke="%s" stroke-width="5"/>\n'
        '<path d="M34 58 L40 100" stroke="#ffffff" stroke-width="9" stroke-linecap="round" opacity="0.5"/>'
    ) % (GOLD, OUT, OUT, RED, OUT))
    pics["trophy"] = svg(260, 300, (
        '<path d="M64 60 C16 60 16 132 78 140 M196 60 C244 60 244 132 182 140" fill="none" stroke="%s" '
        'stroke-width="24" stroke-linecap="round"/>\n'
        '<path d="M64 60 C16 60 16 132 78 140 M196 60 C244 60 244 132 182 140" fill="none" stroke="%s" '
        'stroke-width="12" stroke-linecap="round"/>\n'
        '<path d="M58 30 L202 30 L196 96 C190 150 160 176 130 180 C100 176 70 150 64 96 Z" fill="%s" '
        'stroke="%s" stroke-width="8" stroke-linejoin="round"/>\n'
        '<path d="M116 178 L144 178 L150 224 L110 224 Z" fill="#c98f12" stroke="%s" stroke-width="7" '
        'stroke-linejoin="round"/>\n'
        '<rect x="66" y="222" width="128" height="40" rx="10" fill="#c98f12" stroke="%s" stroke-width="7"/>\n'
        '<rect x="50" y="256" width="160" height="34" rx="10" fill="%s" stroke="%s" stroke-width="7"/>\n'
        '<path d="M84 50 C82 90 90 126 110 150" fill="none" stroke="#ffffff" stroke-width="12" '
        'stroke-linecap="round" opacity="0.5"/>\n'
        '<path d="M130 66 L140 90 L166 92 L146 108 L152 134 L130 120 L108 134 L114 108 L94 92 L120 90 Z" '
        'fill="#fff3a8" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
    ) % (OUT, GOLD, GOLD, OUT, OUT, OUT, BROWN, OUT, OUT))
    # Rank badges: gold, silver, bronze for the podium, a plain brown one below it.
    for name, fill in (("medal_gold", GOLD), ("medal_silver", SILVER), ("medal_bronze", BRONZE),
                       ("medal_plain", "#a8714a")):
        pics[name] = svg(100, 100, (
            '<circle cx="50" cy="53" r="44" fill="%s"/>\n'
            '<circle cx="50" cy="49" r="44" fill="%s" stroke="%s" stroke-width="6"/>\n'
            '<path d="M22 38 C28 24 40 16 54 14" fill="none" stroke="#ffffff" stroke-width="7" '
            'stroke-linecap="round" opacity="0.5"/>'
        ) % (OUT, fill, OUT))
    # Leaderboard rows (9-sliced): plain, and the player's own in green.
    pics["row"] = svg(200, 90, (
        '<rect x="4" y="4" width="192" height="82" rx="30" fill="#f3dcb6" stroke="#d9b98a" stroke-width="6"/>'
    ))
    pics["row_me"] = svg(200, 90, (
        '<rect x="4" y="4" width="192" height="82" rx="30" fill="#d6f2c9" stroke="%s" stroke-width="7"/>'
    ) % "#2f8a2e")
    pics["star"] = svg(100, 100, (
        '<path d="M50 6 L63 36 L95 38 L70 58 L78 90 L50 72 L22 90 L30 58 L5 38 L37 36 Z" fill="%s" '
        'stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
    ) % (GOLD, OUT))
    # The overlay's spinner: an orange ring with a gap, turned by the loader component.
    r = 62
    gap_end = (80 + r * math.cos(math.radians(-60)), 80 + r * math.sin(math.radians(-60)))
    pics["spinner"] = svg(160, 160, (
        '<circle cx="80" cy="80" r="%d" fill="none" stroke="%s" stroke-width="24" opacity="0.35"/>\n'
        '<path d="M80 18 A62 62 0 1 1 %.1f %.1f" fill="none" stroke="%s" stroke-width="26" stroke-linecap="round"/>\n'
        '<path d="M80 18 A62 62 0 1 1 %.1f %.1f" fill="none" stroke="%s" stroke-width="14" stroke-linecap="round"/>'
    ) % (r, OUT, gap_end[0], gap_end[1], OUT, gap_end[0], gap_end[1], SATS))
    # The name field (9-sliced) and the small person in front of the payout account.
    pics["field"] = svg(200, 100, (
        '<rect x="4" y="4" width="192" height="92" rx="26" fill="#ffffff" stroke="%s" stroke-width="6"/>\n'
        '<rect x="16" y="14" width="168" height="10" rx="5" fill="#000000" opacity="0.07"/>'
    ) % "#7a4a25")
    pics["person"] = svg(100, 100, (
        '<circle cx="50" cy="34" r="20" fill="%s" stroke="%s" stroke-width="6"/>\n'
        '<path d="M14 92 C14 66 30 58 50 58 C70 58 86 66 86 92 Z" fill="%s" stroke="%s" stroke-width="6" '
        'stroke-linejoin="round"/>'
    ) % (SATS_LIGHT, OUT, SATS, OUT))
    return pics


def pic(name):
    return "Prefabs/UI/%s/%s" % (SHARED, name)


def lives(name):
    return la.pic(name)


def ribbon(pos, term):
    return la.ribbon(pos, term, sprite="ribbon_gold")


def text_at(name, pos, size, term=None, value=None, fsize=52, color=TEXT, outline=0, bold=True, align=None,
            wrap=True):
    t = text(term, value, fsize, color, outline, bold, align)
    if not wrap:
        t["wrap"] = False
    return node(name, [rect(pos, size), t])


def panel_root(closes, extra=None):
    comps = [rect(stretch=True), {"type": "SatsPanel", "card": "@Body", "closeButtons": closes}]
    if extra:
        comps.extend(extra)
    return comps


# ---- panels -----------------------------------------------------------------------------------------

def earn_panel():
    body = node("Body", [rect((0, 20), (920, 1160))], [
        la.frame((920, 1160)),
        ribbon((0, 575), "Sats_Earn_Title"),
        node("Rays", [rect((0, 250), (460, 460)), image(lives("rays"), aspect=True)]),
        node("Coin", [rect((0, 250), (270, 270)), image(pic("sats_coin"), aspect=True)]),
        node("Level", [rect((0, -20), (780, 110)), image(lives("inset"), sliced=40)], [
            node("Icon", [rect((-320, 0), (80, 80)), image(pic("sats_coin"), aspect=True)]),
            text_at("Text", (50, 0), (640, 90), term="Sats_Earn_Level", fsize=39, align="Left", wrap=False),
        ]),
        node("Daily", [rect((0, -150), (780, 110)), image(lives("inset"), sliced=40)], [
            node("Icon", [rect((-320, 0), (80, 80)), image(pic("clock"), aspect=True)]),
            text_at("Text", (50, 0), (640, 90), term="Sats_Earn_Daily", fsize=39, align="Left", wrap=False),
        ]),
        text_at("Hint", (0, -265), (780, 90), term="Sats_Earn_Hint", fsize=38, bold=False),
        la.button("Start", (0, -420), (600, 170), lives("btn_green"), "Sats_Earn_Start", fsize=64),
        la.close_button((400, 520)),
    ])
    return node("SatsEarnPanel", panel_root(["@Body/Close", "@Body/Start"]), [dim(), body])


def name_panel():
    field = node("Field", [rect((0, 20), (740, 140)), image(pic("field"), sliced=40, raycast=True),
                           {"type": "InputField", "textComponent": "@Body/Field/Text",
                            "placeholder": "@Body/Field/Placeholder", "characterLimit": 20}], [
        text_at("Placeholder", (0, 0), (680, 110), term="Sats_Name_Placeholder", fsize=54, color="#b39a7c",
                bold=False, wrap=False),
        text_at("Text", (0, 0), (680, 110), value="", fsize=56, wrap=False),
    ])
    body = node("Body", [rect((0, 60), (920, 900))], [
        la.frame((920, 900)),
        ribbon((0, 445), "Sats_Name_Title"),
        node("Person", [rect((0, 255), (150, 150)), image(pic("person"), aspect=True)]),
        text_at("Hint", (0, 148), (800, 70), term="Sats_Name_Hint", fsize=38, bold=False, wrap=False),
        field,
        text_at("Notice", (0, -105), (780, 80), value="", fsize=42, color=RED),
        la.button("Confirm", (0, -270), (480, 160), lives("btn_green"), "OK", fsize=66),
        la.close_button((400, 395)),
    ])
    return node("SatsNamePanel", panel_root(["@Body/Close"]), [dim(), body])


def withdraw_panel():
    bar = node("Bar", [rect((0, -70), (780, 96)),
                       {"type": "Slider", "interactable": False, "minValue": 0, "maxValue": 1, "value": 0,
                        "fillRect": "@Body/Bar/FillArea/Fill"}], [
        node("Track", [rect(stretch=True), image(pic("bar_track"), sliced=36)]),
        node("FillArea", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                           "anchoredPosition": [0, 0], "sizeDelta": [-24, -24]}], [
            node("Fill", [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 1],
                           "anchoredPosition": [0, 0], "sizeDelta": [0, 0]},
                          image(pic("bar_fill"), sliced=30)]),
        ]),
        text_at("Count", (0, 2), (700, 80), value="0/200", fsize=54, color="#ffffff", outline=6),
    ])
    withdraw = node("Withdraw", [rect((0, -250), (620, 170)), image(lives("btn_green"), sliced=44, raycast=True),
                                 {"type": "Button", "pressedScale": 1.1}], [
        node("Icon", [rect((-215, 6), (100, 100)), image(pic("sats_coin"), aspect=True)]),
        text_at("Caption", (45, 6), (430, 130), term="Sats_Withdraw_Button", fsize=64, color="#ffffff", outline=6),
    ])
    cooldown = node("Cooldown", [rect((0, -430), (800, 150)), image(lives("inset"), sliced=40)], [
        node("Clock", [rect((-320, 0), (110, 110)), image(pic("clock_face"), aspect=True)], [
            node("Fill", [rect((0, 0), (110, 110)),
                          {"type": "Image", "sprite": pic("clock_fill"), "imageType": "Filled",
                           "fillMethod": "Radial360", "fillOrigin": 2, "fillAmount": 0, "raycastTarget": False}]),
            node("Hands", [rect((0, 0), (110, 110)), image(pic("clock_hands"), aspect=True)]),
        ]),
        text_at("Label", (60, 0), (620, 130), value="", fsize=40, bold=False),
    ])
    account = node("Account", [rect((0, 150), (780, 150)), image(lives("inset"), sliced=40)], [
        node("Person", [rect((-320, 0), (90, 90)), image(pic("person"), aspect=True)]),
        text_at("Caption", (40, 44), (620, 44), term="Sats_Payout_Account", fsize=32, bold=False, align="Left"),
        text_at("Tag", (40, 2), (620, 52), value="-", fsize=44, align="Left", wrap=False),
        text_at("Email", (40, -42), (620, 36), value="", fsize=28, bold=False, align="Left", wrap=False),
    ])
    body = node("Body", [rect((0, 10), (940, 1420))], [
        la.frame((940, 1420)),
        ribbon((0, 700), "Sats_Withdraw_Title"),
        node("Coin", [rect((0, 470), (220, 220)), image(pic("sats_coin"), aspect=True)]),
        node("Balance", [rect((0, 310), (560, 120)), image(pic("pill"), sliced=42)], [
            text_at("Text", (0, 4), (520, 100), value="0 sats", fsize=66, color="#ffffff", outline=6),
        ]),
        account,
        text_at("Today", (0, 25), (780, 60), term="Sats_Withdrawn_Today", fsize=42),
        bar,
        withdraw,
        cooldown,
        # The once-a-day line, written by the DayChecker.
        text_at("Hint", (0, -580), (820, 90), value="", fsize=36, bold=False),
        la.close_button((410, 645)),
    ])
    cooldown_component = {"type": "TimeCashOutMnager", "timeLabel": "@Body/Cooldown/Label",
                          "timerButton": "@Body/Withdraw", "_progress": "@Body/Cooldown/Clock/Fill",
                          "hours": 24, "minutes": 0, "seconds": 0,
                          "DataName": "CashOutStart", "DataName_2": "CashOutDate"}
    day_line = {"type": "DayChecker", "remainingTimeText": "@Body/Hint", "dayDurationInSeconds": 86400}
    return node("SatsWithdrawPanel", panel_root(["@Body/Close"], [cooldown_component, day_line]),
                [dim(), body])


ROWS = 10
ROW_TOP = 450
ROW_STEP = 100


def board_row(i):
    medal = ("medal_gold", "medal_silver", "medal_bronze")[i] if i < 3 else "medal_plain"
    return node("Row%d" % i, [rect((0, ROW_TOP - i * ROW_STEP), (860, 88)), image(pic("row"), sliced=30)], [
        node("Badge", [rect((-375, 0), (74, 74)), image(pic(medal), aspect=True)]),
        text_at("Rank", (-375, 2), (100, 60), value="%d." % (i + 1), fsize=32, color="#ffffff", outline=4,
                wrap=False),
        text_at("Name", (-40, 0), (560, 70), value="---", fsize=42, align="Left", wrap=False),
        node("Star", [rect((260, 0), (50, 50)), image(pic("star"), aspect=True)]),
        text_at("Score", (345, 0), (120, 70), value="-", fsize=42, align="Right", wrap=False),
    ])


def leaderboard_panel():
    rows = [board_row(i) for i in range(ROWS)]
    me_y = ROW_TOP - (ROWS - 1) * ROW_STEP - 165
    body = node("Body", [rect((0, -10), (960, 1540))], [
        la.frame((960, 1540)),
        ribbon((0, 770), "Sats_Board_Title"),
        node("Winner", [rect((0, 585), (860, 150))], [
            node("Crown", [rect((-300, 8), (170, 128)), image(pic("crown"), aspect=True)]),
            text_at("Caption", (90, 38), (560, 50), term="Sats_Board_Winner", fsize=34, bold=False),
            text_at("Name", (90, -22), (560, 76), value="---", fsize=60, color=la.ORANGE, outline=6, wrap=False),
        ]),
        node("Rows", [rect((0, 0), (860, 100))], rows),
        # Until anyone has scored, words instead of ten empty rows.
        node("Empty", [rect((0, 150), (820, 400))], [
            node("Star", [rect((0, 110), (150, 150)), image(pic("star"), aspect=True)]),
            text_at("Text", (0, -70), (800, 180), term="Sats_Board_Empty", fsize=48),
        ], active=False),
        text_at("YouCaption", (0, me_y + 78), (780, 50), term="Sats_Board_You", fsize=34, bold=False),
        node("Me", [rect((0, me_y), (860, 96)), image(pic("row_me"), sliced=30)], [
            node("Badge", [rect((-375, 0), (80, 80)), image(pic("medal_plain"), aspect=True)]),
            text_at("Rank", (-375, 2), (100, 60), value="-", fsize=32, color="#ffffff", outline=4, wrap=False),
            text_at("Name", (-40, 0), (560, 70), value="-", fsize=44, align="Left", wrap=False),
            node("Star", [rect((260, 0), (50, 50)), image(pic("star"), aspect=True)]),
            text_at("Score", (345, 0), (120, 70), value="0", fsize=44, align="Right", wrap=False),
        ]),
        la.close_button((440, 720)),
    ])
    return node("SatsLeaderboardPanel", panel_root(["@Body/Close"], [
        {"type": "OnEnableScriptLeaderboard", "DelayTime": 0.3}]), [dim(), body])


def tournament_panel():
    body = node("Body", [rect((0, 20), (920, 1120))], [
        la.frame((920, 1120)),
        ribbon((0, 555), "Sats_Tournament_Title"),
        node("Rays", [rect((0, 250), (480, 480)), image(lives("rays"), aspect=True)]),
        node("Trophy", [rect((0, 250), (250, 288)), image(pic("trophy"), aspect=True)]),
        text_at("Text", (0, -55), (780, 150), term="Sats_Tournament_Text", fsize=50),
        text_at("Hint", (0, -185), (780, 90), term="Sats_Tournament_Hint", fsize=40, bold=False),
        la.button("Board", (0, -380), (600, 170), lives("btn_orange"), "Sats_Tournament_Board", fsize=62),
        la.close_button((400, 500)),
    ])
    return node("SatsTournamentPanel", panel_root(["@Body/Close"]), [dim(), body])


def notice_box():
    body = node("Body", [rect((0, 0), (820, 600))], [
        la.frame((820, 600)),
        node("Coin", [rect((0, 300), (150, 150)), image(pic("sats_coin"), aspect=True)]),
        text_at("Message", (0, 50), (700, 240), value="", fsize=50),
        la.button("Ok", (0, -180), (420, 150), lives("btn_green"), "OK", fsize=64),
    ])
    return node("SatsNoticeBox", panel_root(["@Body/Ok"]), [
        node("Dim", [rect(stretch=True), image(color="#140c0870", raycast=True)]), body])


def loading_overlay():
    connecting = node("Connecting", [rect((0, 0), (700, 420))], [
        node("Spinner", [rect((0, 70), (190, 190)), image(pic("spinner"), aspect=True), {"type": "Rotate"}]),
        text_at("Text", (0, -110), (700, 100), term="Sats_Connecting", fsize=58, color="#ffffff", outline=7),
    ])
    failed = node("Failed", [rect((0, 0), (880, 860)), image(lives("panel_frame"), sliced=64, raycast=True)], [
        node("Picture", [rect((0, 235), (260, 208)), image(lives("no_signal"), aspect=True)]),
        text_at("Title", (0, 60), (760, 130), term="Sats_Offline_Title", fsize=60),
        text_at("Hint", (0, -80), (760, 140), term="Sats_Offline_Hint", fsize=40, bold=False),
        la.button("Later", (-195, -285), (340, 150), lives("btn_orange"), "Later", fsize=56),
        la.button("Retry", (195, -285), (340, 150), lives("btn_green"), "Try again", fsize=56),
    ], active=False)
    return node("SatsLoadingOverlay", [rect(stretch=True)], [
        node("Dim", [rect(stretch=True), image(color="#140c08c8", raycast=True)]), connecting, failed])


PANELS = (earn_panel, tournament_panel, leaderboard_panel, withdraw_panel, name_panel, notice_box)


def services():
    """The kept-alive object of the online services; its canvas holds every sats panel, hidden."""
    def tpl(name):
        return {"template": "Prefabs/UI/%s/%s" % (name, name), "name": name, "active": False}

    panels = "@Canvas/Panels/"
    board = panels + "SatsLeaderboardPanel/Body/"
    withdraw = panels + "SatsWithdrawPanel/Body/"
    name = panels + "SatsNamePanel/Body/"
    overlay = panels + "Cover/SatsLoadingOverlay/"
    comps = [
        {"type": "TimeManger"},
        {"type": "FireBaseDatabaseController"},
        {"type": "ZBDLoginController", "WannaUseFirebase": True,
         "emailText": withdraw + "Account/Email", "GamerTagText": withdraw + "Account/Tag"},
        {"type": "LeaderboardManager",
         "rankTexts": [board + "Rows/Row%d/Rank" % i for i in range(ROWS)],
         "nameTexts": [board + "Rows/Row%d/Name" % i for i in range(ROWS)],
         "scoreTexts": [board + "Rows/Row%d/Score" % i for i in range(ROWS)],
         "winnerText": board + "Winner/Name",
         "playerRankText": board + "Me/Rank", "playerNameText": board + "Me/Name",
         "playerScoreText": board + "Me/Score",
         "rowsRoot": board + "Rows", "emptyNote": board + "Empty"},
        {"type": "PlayfabGameController", "satsRedeemedValue": 200, "ShowTournamentPanel": 0,
         "WannaUseLeaderboard": True,
         "loding_canva": panels + "Cover/SatsLoadingOverlay",
         "WithdrawPanel": panels + "SatsWithdrawPanel", "UserNamePanel": panels + "SatsNamePanel",
         "TournamentPanel": panels + "SatsTournamentPanel", "LeaderboardPanel": panels + "SatsLeaderboardPanel",
         "LuckyWheelPanel": panels + "LuckyWheelPanel",
         "EarnSatPanel": panels + "SatsEarnPanel", "NoticeBox": panels + "SatsNoticeBox",
         "UserNameField": name + "Field", "UserNoticeText": name + "Notice",
         "RedeemSatsTxt": withdraw + "Balance/Text", "NoticeMsg": panels + "SatsNoticeBox/Body/Message",
         "FillText": withdraw + "Bar/Count", "FillSlider": withdraw + "Bar"},
        {"type": "OnlineServices", "panels": "@Canvas/Panels", "cover": panels + "Cover",
         "coveredPanels": [panels + n for n in ("SatsWithdrawPanel", "SatsLeaderboardPanel",
                                                "SatsTournamentPanel", "SatsNamePanel",
                                                "LuckyWheelPanel")],
         "connecting": overlay + "Connecting", "failed": overlay + "Failed",
         "retryButton": overlay + "Failed/Retry", "laterButton": overlay + "Failed/Later",
         "withdrawButton": withdraw + "Withdraw", "nameConfirm": name + "Confirm",
         "tournamentBoard": panels + "SatsTournamentPanel/Body/Board",
         "boardRefresh": panels + "SatsLeaderboardPanel"},
    ]
    canvas = node("Canvas", [{"type": "Canvas", "sortingOrder": 15, "referenceResolution": [1080, 1920],
                              "matchWidthOrHeight": 0}, {"type": "RectTransform"}], [
        # The fortune wheel is drawn by tools/art/wheel_art.py.
        node("Panels", [rect(stretch=True)], [tpl(f().get("name")) for f in PANELS] + [tpl("LuckyWheelPanel")] + [
            node("Cover", [rect(stretch=True)], [
                {"template": "Prefabs/UI/SatsLoadingOverlay/SatsLoadingOverlay", "name": "SatsLoadingOverlay",
                 "active": False}]),
        ], active=False),
    ])
    return node("SatsServices", comps, [canvas])


def write(folder, name, content):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "w") as f:
        f.write(content)


def main():
    shared = os.path.join(ROOT, SHARED)
    for name, content in art().items():
        write(shared, name + ".svg", content)
    for tpl in [f() for f in PANELS] + [loading_overlay(), services()]:
        write(os.path.join(ROOT, tpl["name"]), tpl["name"] + ".json", json.dumps(tpl, indent=2) + "\n")


if __name__ == "__main__":
    main()
