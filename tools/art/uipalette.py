"""The menus' shared look for the art generators: the UI palette of ART.md and the SVG wrapper."""

OUTLINE = "#2b1d14"
OUT = OUTLINE
CREAM = "#fff3dc"
FRAME = "#7a4a25"
FRAME_DARK = "#5a3318"
TEXT = "#3a2413"
GREEN = "#4cc24a"
GREEN_DARK = "#2f8f2e"
ORANGE = "#ff9a2e"
ORANGE_DARK = "#c96a10"
RED = "#e5483b"
RED_DARK = "#b52a22"
GOLD = "#f4c431"
GOLD_DARK = "#c98f12"
WHITE = "#ffffff"


def svg(w, h, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (w, h, w, h, body))
