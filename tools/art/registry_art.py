#!/usr/bin/env python3
"""Hero skins, pets, coin-shop pictures and level-condition icons, with the catalogues that name them.

Writes (relative to the repository root):
  assets/Textures/Heroes/hero_<id>_{icon,dead,run0..run3}.svg
  assets/Textures/Pets/pet_<id>_{icon,emotion}.svg
  assets/Textures/Shop/*.svg
  assets/Textures/icon_{princess,enemy,chest,treasure}.svg
  assets/HardData/HeroesData.json, PetsData.json, CoinShop.json

The skin and pet tables below are the one place their art and catalogue entries come from: change them
and run `python3 tools/art/registry_art.py` again.
"""
import json
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

OUTLINE = "#2b1d14"
SW = 3.4  # outline width: about 2.5 % of the figure


def write(rel, text):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def svg(w, h, body, vb=None):
    vb = vb or f"0 0 {w} {h}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{vb}">\n'
            f'<g stroke="{OUTLINE}" stroke-width="{SW}" stroke-linejoin="round" stroke-linecap="round">\n'
            f"{body}</g>\n</svg>\n")


def mix(a, b, t):
    """Colour a moved towards b by t (0..1)."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def shade(c, t=0.28):
    return mix(c, "#2b1d14", t)


def light(c, t=0.45):
    return mix(c, "#ffffff", t)


def grey(c, t=0.65):
    """Dead portraits: colours drained towards a cold grey."""
    r, g, b = (int(c[i:i + 2], 16) for i in (1, 3, 5))
    y = round(0.3 * r + 0.59 * g + 0.11 * b)
    target = f"#{min(255, y + 10):02x}{min(255, y + 14):02x}{min(255, y + 24):02x}"
    return mix(c, target, t)


# ---------------------------------------------------------------------------------------------------------
# Hero rig drawing (one figure, 100 x 128; head centre HX, HY)
# ---------------------------------------------------------------------------------------------------------
HX, HY, HR = 50, 62, 24


class Palette:
    def __init__(self, d, dead=False):
        f = grey if dead else (lambda c: c)
        self.skin = f(d.get("skinTone", "#f6c9a0"))
        self.armour = f(d["armour"])
        self.trim = f(d.get("trim", "#f4c431"))
        self.cape = f(d["cape"]) if d.get("cape") else None
        self.legs = f(d.get("legs", "#7d4f26"))
        self.boots = f(d.get("boots", "#5a3720"))
        self.hat = f(d.get("hat", d["armour"]))
        self.accent = f(d.get("accent", "#d8343a"))
        self.hair = f(d.get("hair", "#7d4f26"))
        self.weaponMetal = f(d.get("weaponMetal", "#d9dde3"))
        self.glow = f(d.get("glow", "#ffd23f"))


def leg(x, y, angle, p):
    return (f'<g transform="rotate({angle:.1f} {x} {y})">'
            f'<rect x="{x - 6}" y="{y - 2}" width="12" height="20" rx="5" fill="{p.legs}"/>'
            f'<path d="M{x - 7} {y + 14} h14 v6 a3 3 0 0 1 -3 3 h-13 a4 4 0 0 1 -1 -7 z" fill="{p.boots}"/>'
            f"</g>")


def arm(x, y, angle, p, sleeve):
    return (f'<g transform="rotate({angle:.1f} {x} {y})">'
            f'<rect x="{x - 5}" y="{y - 3}" width="10" height="20" rx="5" fill="{sleeve}"/>'
            f'<circle cx="{x}" cy="{y + 19}" r="5.5" fill="{p.skin}"/></g>')


def weapon(kind, x, y, angle, p):
    """A weapon held in the hand at (x, y), pointing up."""
    inner = ""
    if kind == "sword":
        inner = (f'<path d="M{x - 3} {y - 6} V{y - 36} L{x} {y - 42} L{x + 3} {y - 36} V{y - 6} Z" fill="{p.weaponMetal}"/>'
                 f'<path d="M{x} {y - 9} V{y - 36}" stroke="{light(p.weaponMetal, 0.7)}" stroke-width="1.4"/>'
                 f'<rect x="{x - 9}" y="{y - 7}" width="18" height="5" rx="2.5" fill="{p.trim}"/>'
                 f'<circle cx="{x}" cy="{y + 7}" r="3" fill="{p.trim}"/>')
    elif kind == "katana":
        inner = (f'<path d="M{x - 2} {y - 5} C{x - 3} {y - 22} {x - 1} {y - 36} {x + 3} {y - 46} '
                 f'C{x + 3} {y - 34} {x + 2} {y - 20} {x + 2} {y - 5} Z" fill="{p.weaponMetal}"/>'
                 f'<ellipse cx="{x}" cy="{y - 5}" rx="6" ry="2.5" fill="{p.trim}"/>')
    elif kind == "axe":
        inner = (f'<rect x="{x - 2.5}" y="{y - 38}" width="5" height="46" rx="2.5" fill="#b7793f"/>'
                 f'<path d="M{x + 2} {y - 36} C{x + 16} {y - 40} {x + 18} {y - 22} {x + 2} {y - 22} Z" fill="{p.weaponMetal}"/>'
                 f'<path d="M{x - 2} {y - 34} C{x - 10} {y - 34} {x - 10} {y - 24} {x - 2} {y - 24} Z" fill="{p.weaponMetal}"/>')
    elif kind == "staff":
        inner = (f'<rect x="{x - 2.5}" y="{y - 40}" width="5" height="50" rx="2.5" fill="#7d4f26"/>'
                 f'<circle cx="{x}" cy="{y - 44}" r="7" fill="{p.glow}"/>'
                 f'<circle cx="{x - 2}" cy="{y - 46}" r="2.2" fill="#ffffff" stroke="none"/>')
    elif kind == "blaster":
        inner = (f'<rect x="{x - 4}" y="{y - 22}" width="8" height="22" rx="3" fill="{p.weaponMetal}"/>'
                 f'<rect x="{x - 2.5}" y="{y - 28}" width="5" height="7" rx="1.5" fill="{p.glow}"/>')
    elif kind == "dagger":
        inner = (f'<path d="M{x - 2.5} {y - 5} V{y - 20} L{x} {y - 25} L{x + 2.5} {y - 20} V{y - 5} Z" fill="{p.weaponMetal}"/>'
                 f'<rect x="{x - 6}" y="{y - 6}" width="12" height="4" rx="2" fill="{p.trim}"/>')
    if not inner:
        return ""
    return f'<g transform="rotate({angle:.1f} {x} {y})">{inner}</g>'


def face(p, look=0.0, dead=False, eyeColor=OUTLINE, mouth="smile", band=False):
    ex = 9
    ey = HY + 2 if band else HY + 3
    out = []
    lx, rx = HX - ex + look, HX + ex + look
    if dead:
        for cx in (lx, rx):
            out.append(f'<path d="M{cx - 3.5} {ey - 3.5} L{cx + 3.5} {ey + 3.5} M{cx + 3.5} {ey - 3.5} L{cx - 3.5} {ey + 3.5}" '
                       f'stroke-width="2.6" fill="none"/>')
        out.append(f'<path d="M{HX - 5 + look} {ey + 12} q2.5 -3 5 0 t5 0" fill="none" stroke-width="2.2"/>')
        return "".join(out)
    for cx in (lx, rx):
        out.append(f'<ellipse cx="{cx}" cy="{ey}" rx="3.4" ry="4.4" fill="{eyeColor}" stroke="none"/>')
        out.append(f'<circle cx="{cx - 1.1}" cy="{ey - 1.7}" r="1.3" fill="#ffffff" stroke="none"/>')
    if band:
        return "".join(out)
    out.append(f'<ellipse cx="{lx - 5}" cy="{ey + 7}" rx="3.6" ry="2.2" fill="#ff8f8f" opacity="0.55" stroke="none"/>')
    out.append(f'<ellipse cx="{rx + 5}" cy="{ey + 7}" rx="3.6" ry="2.2" fill="#ff8f8f" opacity="0.55" stroke="none"/>')
    if mouth == "smile":
        out.append(f'<path d="M{HX - 5 + look} {ey + 9} Q{HX + look} {ey + 14} {HX + 5 + look} {ey + 9}" fill="none" stroke-width="2.4"/>')
    elif mouth == "grin":
        out.append(f'<path d="M{HX - 6 + look} {ey + 9} Q{HX + look} {ey + 17} {HX + 6 + look} {ey + 9} Z" fill="#ffffff" stroke-width="2.2"/>')
    return "".join(out)


def head_base(p, style):
    if style == "robot":
        return (f'<rect x="{HX - 22}" y="{HY - 22}" width="44" height="42" rx="10" fill="{p.armour}"/>'
                f'<rect x="{HX - 22}" y="{HY - 22}" width="44" height="10" rx="5" fill="{light(p.armour, 0.35)}" stroke="none" opacity="0.7"/>')
    if style == "ninja":
        # The wrap leaves a band of face for the eyes.
        return (f'<circle cx="{HX}" cy="{HY}" r="{HR}" fill="{p.hat}"/>'
                f'<path d="M{HX - 21} {HY - 4} Q{HX} {HY - 8} {HX + 21} {HY - 4} L{HX + 20} {HY + 9} Q{HX} {HY + 6} {HX - 20} {HY + 9} Z" fill="{p.skin}"/>')
    return (f'<circle cx="{HX}" cy="{HY}" r="{HR}" fill="{p.skin}"/>'
            f'<path d="M{HX + 10} {HY + 20} A{HR} {HR} 0 0 0 {HX + 22} {HY - 6}" fill="none" stroke="{shade(p.skin, 0.18)}" '
            f'stroke-width="4" opacity="0.55"/>')


def headgear_back(p, style):
    """Parts drawn behind the head (hood backs, hair, plumes falling behind)."""
    if style in ("hood", "dragon"):
        c = p.hat
        spikes = ""
        if style == "dragon":
            spikes = "".join(f'<path d="M{HX + 16 + i * 5} {HY - 22 + i * 9} l9 -2 l-5 8 z" fill="{p.accent}"/>' for i in range(3))
        return spikes + (f'<path d="M{HX - 28} {HY + 10} C{HX - 32} {HY - 26} {HX - 10} {HY - 36} {HX + 4} {HY - 34} '
                         f'C{HX + 26} {HY - 34} {HX + 34} {HY - 14} {HX + 28} {HY + 12} Z" fill="{c}"/>')
    if style == "space":
        return f'<circle cx="{HX}" cy="{HY}" r="{HR + 6}" fill="#bfe9ff" opacity="0.55"/>'
    if style in ("wizard",):
        return ""
    if style == "royal" or style == "crown":
        return (f'<path d="M{HX - 24} {HY - 2} C{HX - 28} {HY - 24} {HX - 12} {HY - 30} {HX} {HY - 30} '
                f'C{HX + 12} {HY - 30} {HX + 28} {HY - 24} {HX + 24} {HY - 2} Z" fill="{p.hair}"/>')
    if style == "cowboy" or style == "pirate":
        return (f'<path d="M{HX - 23} {HY + 2} C{HX - 26} {HY - 18} {HX - 10} {HY - 26} {HX} {HY - 26} '
                f'C{HX + 10} {HY - 26} {HX + 26} {HY - 18} {HX + 23} {HY + 2} Z" fill="{p.hair}"/>')
    return ""


def headgear_front(p, style, look=0.0):
    x, y = HX, HY
    if style in ("helmet", "gold", "dark", "frost"):
        dome = p.hat
        parts = [f'<path d="M{x - 26} {y - 4} A26 26 0 0 1 {x + 26} {y - 4} L{x + 26} {y - 1} Q{x} {y - 9} {x - 26} {y - 1} Z" fill="{dome}"/>',
                 f'<path d="M{x - 16} {y - 18} A19 19 0 0 1 {x + 4} {y - 24}" fill="none" stroke="{light(dome, 0.6)}" stroke-width="3" opacity="0.8"/>',
                 f'<rect x="{x - 2.5 + look}" y="{y - 6}" width="5" height="11" rx="2" fill="{shade(dome, 0.12)}"/>']
        if style == "helmet" or style == "gold":
            parts.insert(0, f'<path d="M{x} {y - 25} C{x + 6} {y - 40} {x + 22} {y - 42} {x + 30} {y - 32} '
                            f'C{x + 22} {y - 33} {x + 12} {y - 30} {x + 5} {y - 22} Z" fill="{p.accent}"/>')
        if style == "dark":
            parts.insert(0, f'<path d="M{x - 18} {y - 18} C{x - 30} {y - 24} {x - 32} {y - 36} {x - 26} {y - 44} '
                            f'C{x - 24} {y - 34} {x - 18} {y - 28} {x - 10} {y - 24} Z" fill="#f3e6c8"/>'
                            f'<path d="M{x + 18} {y - 18} C{x + 30} {y - 24} {x + 32} {y - 36} {x + 26} {y - 44} '
                            f'C{x + 24} {y - 34} {x + 18} {y - 28} {x + 10} {y - 24} Z" fill="#f3e6c8"/>')
        if style == "frost":
            parts += [f'<path d="M{x - 14} {y - 20} l-4 -14 l10 9 z" fill="{light(dome, 0.5)}"/>',
                      f'<path d="M{x} {y - 25} l0 -16 l7 14 z" fill="{light(dome, 0.6)}"/>',
                      f'<path d="M{x + 14} {y - 20} l5 -13 l3 15 z" fill="{light(dome, 0.5)}"/>']
        return "".join(parts)
    if style == "hood":
        return (f'<path d="M{x - 22} {y + 14} C{x - 26} {y - 4} {x - 20} {y - 22} {x} {y - 24} C{x + 20} {y - 22} {x + 26} {y - 4} {x + 22} {y + 14} '
                f'C{x + 20} {y} {x + 14} {y - 12} {x} {y - 12} C{x - 14} {y - 12} {x - 20} {y} {x - 22} {y + 14} Z" fill="{p.hat}"/>'
                f'<path d="M{x - 17} {y - 4} Q{x} {y - 6} {x + 17} {y - 4} L{x + 17} {y + 3} Q{x} {y + 1} {x - 17} {y + 3} Z" fill="{p.accent}" opacity="0.95"/>')
    if style == "dragon":
        teeth = "".join(f'<path d="M{x - 15 + i * 6} {y - 11} l3 5 l3 -5 z" fill="#ffffff" stroke-width="1.6"/>' for i in range(6))
        return (f'<path d="M{x - 22} {y + 14} C{x - 26} {y - 4} {x - 20} {y - 24} {x} {y - 26} C{x + 20} {y - 24} {x + 26} {y - 4} {x + 22} {y + 14} '
                f'C{x + 20} {y} {x + 14} {y - 11} {x} {y - 11} C{x - 14} {y - 11} {x - 20} {y} {x - 22} {y + 14} Z" fill="{p.hat}"/>'
                + teeth +
                f'<path d="M{x - 12} {y - 22} l-6 -12 l11 6 z" fill="#f3e6c8"/><path d="M{x + 12} {y - 22} l6 -12 l-11 6 z" fill="#f3e6c8"/>'
                f'<circle cx="{x - 8}" cy="{y - 19}" r="2.6" fill="{p.glow}"/><circle cx="{x + 8}" cy="{y - 19}" r="2.6" fill="{p.glow}"/>')
    if style == "tophat":
        return (f'<ellipse cx="{x}" cy="{y - 19}" rx="25" ry="6" fill="{p.hat}"/>'
                f'<path d="M{x - 15} {y - 20} L{x - 13} {y - 46} Q{x} {y - 50} {x + 13} {y - 46} L{x + 15} {y - 20} Z" fill="{p.hat}"/>'
                f'<path d="M{x - 14.4} {y - 27} L{x + 14.4} {y - 27} L{x + 14.6} {y - 22} L{x - 14.6} {y - 22} Z" fill="{p.accent}"/>'
                f'<path d="M{x - 9 + look} {y + 10} q4.5 -4 9 0 q4.5 -4 9 0 q-4.5 4 -9 1 q-4.5 3 -9 -1 z" fill="{p.hair}" stroke-width="2"/>'
                f'<circle cx="{x + 9 + look}" cy="{y + 3}" r="6.5" fill="none" stroke="{p.trim}" stroke-width="2.2"/>')
    if style == "horns":
        return (f'<path d="M{x - 20} {y - 14} C{x - 34} {y - 16} {x - 40} {y - 30} {x - 34} {y - 42} C{x - 32} {y - 32} {x - 26} {y - 26} {x - 16} {y - 22} Z" fill="#f3e6c8"/>'
                f'<path d="M{x + 20} {y - 14} C{x + 34} {y - 16} {x + 40} {y - 30} {x + 34} {y - 42} C{x + 32} {y - 32} {x + 26} {y - 26} {x + 16} {y - 22} Z" fill="#f3e6c8"/>'
                f'<path d="M{x - 25} {y - 4} A25 25 0 0 1 {x + 25} {y - 4} Z" fill="{p.hat}"/>'
                f'<path d="M{x - 25} {y - 4} H{x + 25}" stroke-width="5" stroke="{p.trim}"/>'
                f'<path d="M{x - 25} {y - 4} H{x + 25}" fill="none"/>'
                f'<path d="M{x - 17 + look} {y + 10} C{x - 16} {y + 30} {x - 4} {y + 34} {x + look} {y + 36} C{x + 4} {y + 34} {x + 16} {y + 30} {x + 17 + look} {y + 10} '
                f'C{x + 10} {y + 16} {x - 10} {y + 16} {x - 17 + look} {y + 10} Z" fill="{p.hair}"/>'
                f'<path d="M{x - 4 + look} {y + 12} Q{x + look} {y + 15} {x + 4 + look} {y + 12}" fill="none" stroke-width="2.2"/>')
    if style == "kabuto":
        return (f'<path d="M{x - 30} {y + 6} L{x - 26} {y - 6} L{x + 26} {y - 6} L{x + 30} {y + 6} L{x + 22} {y + 2} L{x - 22} {y + 2} Z" fill="{shade(p.hat, 0.1)}"/>'
                f'<path d="M{x - 25} {y - 5} A25 25 0 0 1 {x + 25} {y - 5} Z" fill="{p.hat}"/>'
                f'<path d="M{x - 3} {y - 22} C{x - 14} {y - 30} {x - 20} {y - 40} {x - 18} {y - 48} C{x - 10} {y - 38} {x - 4} {y - 32} {x} {y - 28} '
                f'C{x + 4} {y - 32} {x + 10} {y - 38} {x + 18} {y - 48} C{x + 20} {y - 40} {x + 14} {y - 30} {x + 3} {y - 22} Z" fill="{p.trim}"/>'
                f'<circle cx="{x}" cy="{y - 18}" r="4" fill="{p.accent}"/>')
    if style == "ninja":
        return (f'<path d="M{x + 20} {y - 10} C{x + 30} {y - 14} {x + 36} {y - 8} {x + 40} {y - 14} C{x + 38} {y - 4} {x + 30} {y - 2} {x + 22} {y - 4} Z" fill="{p.accent}"/>'
                f'<path d="M{x - 24} {y - 12} Q{x} {y - 18} {x + 24} {y - 12}" fill="none" stroke="{p.accent}" stroke-width="5"/>')
    if style in ("crown", "royal"):
        gems = f'<circle cx="{x}" cy="{y - 27}" r="2.8" fill="{p.accent}"/><circle cx="{x - 11}" cy="{y - 25}" r="2.2" fill="#3fa9f5"/><circle cx="{x + 11}" cy="{y - 25}" r="2.2" fill="#3fa9f5"/>'
        stache = "" if style == "royal" else (f'<path d="M{x - 9 + look} {y + 11} q4.5 -4 9 0 q4.5 -4 9 0 q-4.5 4 -9 1 q-4.5 3 -9 -1 z" fill="{p.hair}" stroke-width="2"/>')
        return (f'<path d="M{x - 17} {y - 20} L{x - 19} {y - 40} L{x - 9} {y - 30} L{x} {y - 44} L{x + 9} {y - 30} L{x + 19} {y - 40} L{x + 17} {y - 20} Z" fill="{p.trim}"/>'
                f'<path d="M{x - 17} {y - 22} H{x + 17}" stroke="{shade(p.trim, 0.3)}" stroke-width="2"/>' + gems + stache)
    if style == "pirate":
        return (f'<path d="M{x - 32} {y - 14} C{x - 20} {y - 10} {x + 20} {y - 10} {x + 32} {y - 14} C{x + 26} {y - 30} {x + 14} {y - 40} {x} {y - 40} '
                f'C{x - 14} {y - 40} {x - 26} {y - 30} {x - 32} {y - 14} Z" fill="{p.hat}"/>'
                f'<path d="M{x - 30} {y - 15} C{x - 20} {y - 12} {x + 20} {y - 12} {x + 30} {y - 15}" fill="none" stroke="{p.trim}" stroke-width="2.5"/>'
                f'<circle cx="{x}" cy="{y - 26}" r="5" fill="#fff3dc" stroke-width="2"/>'
                f'<path d="M{x - 20} {y - 6} L{x + 20} {y + 4}" fill="none" stroke-width="2"/>'
                f'<ellipse cx="{x - 9 + look}" cy="{y + 3}" rx="6" ry="5.5" fill="{OUTLINE}"/>')
    if style == "wizard":
        stars = (f'<path d="M{x - 4} {y - 40} l1.5 3 3.2 .4 -2.4 2.2 .6 3.2 -2.9 -1.6 -2.9 1.6 .6 -3.2 -2.4 -2.2 3.2 -.4 z" fill="{p.glow}" stroke-width="1.2"/>'
                 f'<circle cx="{x + 8}" cy="{y - 28}" r="2" fill="{p.glow}" stroke="none"/>')
        return (f'<path d="M{x - 30} {y - 14} Q{x} {y - 4} {x + 30} {y - 14} Q{x} {y - 24} {x - 30} {y - 14} Z" fill="{p.hat}"/>'
                f'<path d="M{x - 18} {y - 16} C{x - 12} {y - 34} {x - 4} {y - 50} {x + 18} {y - 60} C{x + 10} {y - 48} {x + 12} {y - 30} {x + 18} {y - 16} Z" fill="{p.hat}"/>'
                + stars +
                f'<path d="M{x - 18 + look} {y + 9} C{x - 18} {y + 30} {x - 6} {y + 40} {x + look} {y + 44} C{x + 6} {y + 40} {x + 18} {y + 30} {x + 18 + look} {y + 9} '
                f'C{x + 10} {y + 16} {x - 10} {y + 16} {x - 18 + look} {y + 9} Z" fill="#f2f2ee"/>'
                f'<path d="M{x - 4 + look} {y + 12} Q{x + look} {y + 15} {x + 4 + look} {y + 12}" fill="none" stroke-width="2.2"/>')
    if style == "cowboy":
        return (f'<path d="M{x - 36} {y - 16} C{x - 28} {y - 6} {x + 28} {y - 6} {x + 36} {y - 16} C{x + 24} {y - 14} {x - 24} {y - 14} {x - 36} {y - 16} Z" fill="{shade(p.hat, 0.1)}"/>'
                f'<path d="M{x - 18} {y - 14} C{x - 20} {y - 30} {x - 12} {y - 38} {x - 4} {y - 34} L{x} {y - 30} L{x + 4} {y - 34} C{x + 12} {y - 38} {x + 20} {y - 30} {x + 18} {y - 14} Z" fill="{p.hat}"/>'
                f'<path d="M{x - 18} {y - 19} Q{x} {y - 16} {x + 18} {y - 19}" fill="none" stroke="{p.accent}" stroke-width="3.5"/>')
    if style == "space":
        return (f'<circle cx="{x}" cy="{y}" r="{HR + 6}" fill="none"/>'
                f'<path d="M{x - 20} {y - 14} A24 24 0 0 1 {x - 4} {y - 26}" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.9"/>'
                f'<rect x="{x - 6}" y="{y - 36}" width="12" height="5" rx="2" fill="{p.trim}"/>')
    if style == "robot":
        return (f'<rect x="{x - 17}" y="{y - 7}" width="34" height="14" rx="7" fill="{p.glow}"/>'
                f'<circle cx="{x - 8 + look}" cy="{y}" r="3.2" fill="#ffffff" stroke="none"/>'
                f'<circle cx="{x + 8 + look}" cy="{y}" r="3.2" fill="#ffffff" stroke="none"/>'
                f'<path d="M{x - 8} {y + 13} h16" stroke-width="2.4"/>'
                f'<path d="M{x} {y - 22} V{y - 34}" stroke-width="2.6"/><circle cx="{x}" cy="{y - 36}" r="4" fill="{p.accent}"/>'
                f'<rect x="{x - 26}" y="{y - 6}" width="5" height="14" rx="2" fill="{p.trim}"/><rect x="{x + 21}" y="{y - 6}" width="5" height="14" rx="2" fill="{p.trim}"/>')
    return ""


def torso(p, d):
    parts = [f'<path d="M{HX - 17} {HY + 20} h34 a4 4 0 0 1 4 4 v22 a8 8 0 0 1 -8 8 h-26 a8 8 0 0 1 -8 -8 v-22 a4 4 0 0 1 4 -4 z" fill="{p.armour}"/>',
             f'<path d="M{HX + 8} {HY + 23} h7 v20 a6 6 0 0 1 -6 6 h-1 z" fill="{shade(p.armour, 0.16)}" stroke="none" opacity="0.7"/>',
             f'<rect x="{HX - 19}" y="{HY + 40}" width="38" height="6" rx="2" fill="{p.trim}"/>',
             f'<rect x="{HX - 4}" y="{HY + 39}" width="8" height="8" rx="2" fill="{light(p.trim, 0.3)}"/>']
    chest = d.get("chest", "")
    if chest == "cross":
        parts.append(f'<path d="M{HX} {HY + 25} V{HY + 37} M{HX - 6} {HY + 30} H{HX + 6}" stroke="{p.accent}" stroke-width="3.5"/>')
    elif chest == "star":
        parts.append(f'<path d="M{HX} {HY + 24} l2.4 4.8 5.2 .6 -3.9 3.6 1 5.2 -4.7 -2.6 -4.7 2.6 1 -5.2 -3.9 -3.6 5.2 -.6 z" fill="{p.glow}" stroke-width="1.6"/>')
    elif chest == "vest":
        parts.append(f'<path d="M{HX - 8} {HY + 21} L{HX} {HY + 36} L{HX + 8} {HY + 21}" fill="{light(p.armour, 0.5)}" stroke-width="2.4"/>')
    elif chest == "gem":
        parts.append(f'<path d="M{HX} {HY + 25} l5 6 -5 6 -5 -6 z" fill="{p.glow}" stroke-width="2"/>')
    elif chest == "belt":
        parts.append(f'<path d="M{HX - 15} {HY + 22} L{HX + 15} {HY + 38}" stroke="{p.accent}" stroke-width="4"/>')
    elif chest == "ermine":
        parts.append(f'<path d="M{HX - 20} {HY + 22} Q{HX} {HY + 32} {HX + 20} {HY + 22} L{HX + 18} {HY + 19} Q{HX} {HY + 26} {HX - 18} {HY + 19} Z" fill="#ffffff"/>'
                     + "".join(f'<circle cx="{HX - 12 + i * 8}" cy="{HY + 24 + (1 if i in (1, 2) else 0)}" r="1.2" fill="{OUTLINE}" stroke="none"/>' for i in range(4)))
    if d.get("neck"):
        parts.append(f'<path d="M{HX - 14} {HY + 20} Q{HX} {HY + 30} {HX + 14} {HY + 20} L{HX + 4} {HY + 32} L{HX - 4} {HY + 32} Z" fill="{p.accent}"/>')
    return "".join(parts)


def cape(p, flutter=0.0):
    if not p.cape:
        return ""
    f = flutter
    return (f'<path d="M{HX - 16} {HY + 21} C{HX - 24 - f} {HY + 40} {HX - 27 - f} {HY + 54} {HX - 26 - f} {HY + 62} '
            f'Q{HX} {HY + 66 + f * 0.3} {HX + 26 + f} {HY + 62} C{HX + 27 + f} {HY + 54} {HX + 24 + f} {HY + 40} {HX + 16} {HY + 21} Z" fill="{p.cape}"/>'
            f'<path d="M{HX - 8} {HY + 30} C{HX - 12 - f} {HY + 44} {HX - 14 - f} {HY + 54} {HX - 13 - f} {HY + 62}" fill="none" stroke="{shade(p.cape, 0.3)}" stroke-width="2.4" opacity="0.6"/>')


def hero_figure(d, pose="stand", frame=0, dead=False):
    p = Palette(d, dead)
    style = d["style"]
    sleeve = p.armour if style != "wizard" else p.hat
    if style == "space":
        sleeve = p.armour
    bob = 0
    look = 0.0
    la = ra = 0.0       # leg angles
    aa_back = aa_front = 0.0
    flutter = 0.0
    if pose == "run":
        phase = frame * math.pi / 2
        swing = math.sin(phase)
        la, ra = 28 * swing, -28 * swing
        aa_back, aa_front = -30 * swing, 30 * swing
        bob = -2.5 * abs(math.cos(phase))
        look = 2.5
        flutter = 5 + 2 * math.cos(phase)
    body = []
    body.append(f'<g transform="translate(0 {bob:.2f})">')
    body.append(cape(p, flutter))
    body.append(arm(HX - 20, HY + 26, 14 + aa_back, p, sleeve))
    body.append(leg(HX - 8, HY + 52, la, p))
    body.append(leg(HX + 8, HY + 52, ra, p))
    body.append(torso(p, d))
    body.append(headgear_back(p, style))
    body.append(head_base(p, style))
    if style not in ("robot",):
        body.append(face(p, look, dead, eyeColor=(p.glow if style == "dark" and not dead else OUTLINE),
                         mouth=d.get("mouth", "smile"), band=(style == "ninja")))
    body.append(headgear_front(p, style, look))
    if dead and style == "robot":
        body.append(f'<path d="M{HX - 12} {HY - 4} l8 8 m0 -8 l-8 8 M{HX + 4} {HY - 4} l8 8 m0 -8 l-8 8" stroke="{OUTLINE}" stroke-width="2.6"/>')
    # The hand at the end of the front arm, which turns about the shoulder.
    theta = math.radians(-14 + aa_front)
    hand_x = HX + 20 - 19 * math.sin(theta)
    hand_y = HY + 26 + 19 * math.cos(theta)
    body.append(weapon(d.get("weapon", "sword"), round(hand_x, 1), round(hand_y, 1), 18 if pose == "stand" else 32, p))
    body.append(arm(HX + 20, HY + 26, -14 + aa_front, p, sleeve))
    body.append("</g>")
    if dead:
        body.insert(0, f'<ellipse cx="{HX}" cy="{HY - 50}" rx="15" ry="4.5" fill="none" stroke="#f4c431" stroke-width="3"/>')
    return "".join(body)


def hero_svg(d, pose="stand", frame=0, dead=False):
    inner = hero_figure(d, pose, frame, dead)
    if dead:
        inner = f'<g transform="rotate(-8 50 {HY + 30})">{inner}</g>'
    return svg(100, 140, inner)


# The skins of hero 0. Regular: coins with rising prices; Premium: rewarded videos (cost = videos); PrizeBox:
# gifts, the rating reward and the ones still to come.
HERO_SKINS = [
    dict(id=0, rig="knight", style="helmet", armour="#c9d3de", cape="#d8343a", accent="#d8343a", chest="cross",
         category="Regular", cost=0, bg="#fff3dc", glory="#f4c431"),
    dict(id=1, rig="rogue", style="hood", armour="#6b7a4a", hat="#3f4a2c", accent="#2b1d14", cape="#4e5a34",
         legs="#4a3a28", weapon="dagger", chest="belt", category="Regular", cost=300, bg="#e4f0d0", glory="#8fd14f"),
    dict(id=2, rig="baron", style="tophat", armour="#3a4f8f", hat="#2b2433", accent="#d8343a", hair="#5a3720",
         trim="#f4c431", cape=None, chest="vest", legs="#2b2433", category="Regular", cost=600, bg="#dfe6ff", glory="#3fa9f5"),
    dict(id=3, rig="viking", style="horns", armour="#8a7f73", hat="#9aa4ae", trim="#c98f12", hair="#e07a2a",
         cape="#6f4a2a", weapon="axe", chest="belt", accent="#7d4f26", category="Regular", cost=1000, bg="#f3e1cf", glory="#ff9a2e"),
    dict(id=4, rig="samurai", style="kabuto", armour="#b3262b", hat="#2e2a36", trim="#f4c431", accent="#f4c431",
         cape=None, weapon="katana", chest="vest", legs="#2e2a36", category="Regular", cost=1500, bg="#ffe0dc", glory="#e5483b"),
    dict(id=5, rig="ninja", style="ninja", armour="#3a3348", hat="#2a2433", accent="#e5483b", cape=None,
         weapon="katana", legs="#2a2433", boots="#1e1a26", chest="belt", category="Regular", cost=2200, bg="#e6e0f2", glory="#7a4fc4"),
    dict(id=6, rig="king", style="crown", armour="#d8343a", trim="#f4c431", accent="#e5483b", hair="#8a5a2b",
         cape="#7a2a8a", chest="gem", glow="#3fa9f5", category="Regular", cost=3000, bg="#fff0c8", glory="#f4c431"),
    dict(id=7, rig="pirate", style="pirate", armour="#f2efe6", hat="#2b2433", trim="#f4c431", accent="#d8343a",
         hair="#3a2413", cape=None, chest="vest", neck=True, legs="#3a4f8f", category="Premium", cost=2, bg="#dff3ff", glory="#3fa9f5"),
    dict(id=8, rig="wizard", style="wizard", armour="#3b52b8", hat="#2f3f96", glow="#ffd23f", cape="#2a2f6a",
         weapon="staff", chest="star", legs="#2f3f96", category="Premium", cost=3, bg="#e2e6ff", glory="#7a4fc4"),
    dict(id=9, rig="cowboy", style="cowboy", armour="#c98a4e", hat="#8a5a2b", hair="#5a3720", accent="#d8343a",
         cape=None, neck=True, chest="star", glow="#f4c431", legs="#3a5a8f", category="Premium", cost=3, bg="#fbe7cf", glory="#ff9a2e"),
    dict(id=10, rig="astronaut", style="space", armour="#eef2f6", trim="#ff9a2e", accent="#ff9a2e", glow="#3fa9f5",
         cape=None, weapon="blaster", chest="gem", legs="#d0d8e2", boots="#8a93a0", category="Premium", cost=4, bg="#dde8f7", glory="#9ff0ff"),
    dict(id=11, rig="robot", style="robot", armour="#9aa6b4", trim="#5e6b7a", accent="#e5483b", glow="#3fe0ff",
         cape=None, weapon="blaster", chest="gem", legs="#7a8694", boots="#4d5763", category="Premium", cost=5, bg="#e0f4f6", glory="#3fe0ff"),
    dict(id=12, rig="goldknight", style="gold", armour="#f4c431", hat="#f4c431", trim="#c98f12", cape="#ffffff",
         accent="#d8343a", chest="cross", weaponMetal="#ffe38a", category="PrizeBox", cost=0, gift=True, bg="#fff3c0", glory="#ffd23f"),
    dict(id=13, rig="darkknight", style="dark", armour="#4a3f5a", hat="#3b2f45", trim="#8a7f73", cape="#6a1a24",
         glow="#ff4a3a", chest="gem", weaponMetal="#a7a0b4", legs="#2a2233", boots="#1e1a26", category="PrizeBox", cost=0, gift=True,
         bg="#e6dcef", glory="#e5483b"),
    dict(id=14, rig="prince", style="royal", armour="#7a4fc4", trim="#f4c431", hair="#e0a030", cape="#d8343a",
         accent="#e5483b", chest="ermine", category="Regular", cost=0, rate=True, bg="#f0e4ff", glory="#ff8fc0"),
    dict(id=15, rig="dragonknight", style="dragon", armour="#3f8f4a", hat="#4fa35a", accent="#d8343a", glow="#ffd23f",
         cape="#2f6a38", chest="cross", category="PrizeBox", cost=0, lock=True, bg="#dcf2dc", glory="#6fbf3b"),
    dict(id=16, rig="frostknight", style="frost", armour="#bfe9f7", hat="#9fdcf0", trim="#3fa9f5", cape="#3fa9f5",
         accent="#9ff0ff", chest="star", glow="#ffffff", weaponMetal="#dff8ff", category="PrizeBox", cost=0, lock=True,
         bg="#e0f8ff", glory="#9ff0ff"),
]

# Pets 0..4. Their ids also pick their effect (Constants): 0 and 2 more coins, 1 faster lives, 4 both; 3 has none.
PETS = [
    dict(id=0, name="Dragon", description="+30%_gold_earn", kind="dragon", cost=2000, body="#6fbf3b", belly="#d8f0a0",
         accent="#d8343a", bg="#e4f6d6", glory="#8fd14f"),
    dict(id=1, name="Unicorn", description="-20% health cooldown", kind="unicorn", cost=3000, body="#fff6fb", belly="#ffe0ef",
         accent="#ff8fc0", bg="#ffe6f2", glory="#ff8fc0"),
    dict(id=2, name="Sphinx", description="+20%_gold_earn", kind="sphinx", cost=4500, body="#e8b865", belly="#f8dca0",
         accent="#3f6fd8", bg="#fff0cf", glory="#f4c431"),
    dict(id=3, name="Phoenix", description="Unknown_effect", kind="phoenix", cost=0, body="#ff6a1a", belly="#ffd23f",
         accent="#d62f0a", bg="#ffe4cc", glory="#ff9a2e"),
    dict(id=4, name="Griffin", description="-15% health cooldown\\n+25%_gold_earn", kind="griffin", cost=0, gift=True,
         body="#d8a54a", belly="#fff3dc", accent="#7d4f26", bg="#f6ead2", glory="#c98f12"),
]


FLYING_PETS = ("dragon", "phoenix", "griffin")


def pet_eyes(cx, cy, happy, gap=9):
    if happy:
        return "".join(f'<path d="M{x - 4} {cy + 1} Q{x} {cy - 4} {x + 4} {cy + 1}" fill="none" stroke-width="2.6"/>' for x in (cx - gap, cx + gap))
    return "".join(f'<ellipse cx="{x}" cy="{cy}" rx="3.6" ry="4.6" fill="{OUTLINE}" stroke="none"/>'
                   f'<circle cx="{x - 1.2}" cy="{cy - 1.8}" r="1.4" fill="#ffffff" stroke="none"/>' for x in (cx - gap, cx + gap))


def blush(cx, cy, gap=15):
    return "".join(f'<ellipse cx="{x}" cy="{cy}" rx="4" ry="2.4" fill="#ff8f8f" opacity="0.6" stroke="none"/>' for x in (cx - gap, cx + gap))


def pet_figure(d, happy=False):
    return "".join(pet_shapes(d, happy))


def pet_shapes(d, happy=False):
    """The pet's drawing as a list of shapes, back to front (pets_art.py cuts its rig parts from it)."""
    k = d["kind"]
    b, bl, ac = d["body"], d["belly"], d["accent"]
    out = []
    if k == "dragon":
        out += [f'<path d="M70 70 C86 70 92 58 90 48 C96 56 96 72 84 80 C78 84 72 82 68 78 Z" fill="{b}"/>',
                f'<path d="M88 46 l8 -4 l-2 9 z" fill="{ac}"/>',
                f'<path d="M30 46 C14 34 10 22 14 14 C22 22 30 26 36 36 Z" fill="{shade(b, 0.1)}"/>',
                f'<path d="M70 46 C86 34 90 22 86 14 C78 22 70 26 64 36 Z" fill="{shade(b, 0.1)}"/>',
                f'<ellipse cx="50" cy="66" rx="24" ry="22" fill="{b}"/>',
                f'<ellipse cx="50" cy="72" rx="14" ry="13" fill="{bl}"/>',
                f'<path d="M38 24 l-4 -12 l10 8 z" fill="#f3e6c8"/><path d="M62 24 l4 -12 l-10 8 z" fill="#f3e6c8"/>',
                f'<ellipse cx="50" cy="40" rx="22" ry="19" fill="{b}"/>',
                f'<ellipse cx="50" cy="48" rx="11" ry="7" fill="{bl}"/>',
                f'<circle cx="46" cy="47" r="1.3" fill="{OUTLINE}" stroke="none"/><circle cx="54" cy="47" r="1.3" fill="{OUTLINE}" stroke="none"/>',
                pet_eyes(50, 36, happy, 9), blush(50, 44, 16),
                f'<ellipse cx="38" cy="86" rx="7" ry="4" fill="{shade(b, 0.15)}"/><ellipse cx="62" cy="86" rx="7" ry="4" fill="{shade(b, 0.15)}"/>']
    elif k == "unicorn":
        out += [f'<path d="M72 64 C90 60 94 76 86 86 C84 78 78 74 70 74 Z" fill="{ac}"/>',
                f'<ellipse cx="50" cy="68" rx="24" ry="19" fill="{b}"/>',
                f'<rect x="34" y="78" width="9" height="12" rx="4" fill="{b}"/><rect x="57" y="78" width="9" height="12" rx="4" fill="{b}"/>',
                f'<path d="M28 38 C22 24 30 12 42 12 C36 20 36 28 40 34 Z" fill="#b48fe8"/>',
                f'<ellipse cx="50" cy="42" rx="21" ry="19" fill="{b}"/>',
                f'<path d="M46 24 L52 2 L58 24 Z" fill="#f4c431"/><path d="M48 16 L56 13 M47 20 L57 17" stroke-width="1.6" fill="none"/>',
                f'<path d="M36 26 C40 16 52 14 60 20 C56 22 50 28 48 34 C44 30 40 28 36 26 Z" fill="{ac}"/>',
                f'<path d="M32 30 l-6 -10 l10 4 z" fill="{b}"/>',
                f'<ellipse cx="50" cy="52" rx="10" ry="6" fill="{bl}"/>',
                pet_eyes(50, 40, happy, 9), blush(50, 48, 15)]
    elif k == "sphinx":
        out += [f'<path d="M70 74 C86 76 92 64 88 54" fill="none" stroke-width="6"/>',
                f'<path d="M70 74 C86 76 92 64 88 54" fill="none" stroke="{b}" stroke-width="2.6"/>',
                f'<ellipse cx="50" cy="70" rx="23" ry="18" fill="{b}"/>',
                f'<ellipse cx="50" cy="76" rx="12" ry="10" fill="{bl}"/>',
                f'<path d="M24 54 C22 34 30 20 50 18 C70 20 78 34 76 54 L66 60 L34 60 Z" fill="{ac}"/>',
                f'<path d="M30 30 H70 M26 40 H74 M25 50 H75" stroke="#f4c431" stroke-width="3.2" fill="none"/>',
                f'<ellipse cx="50" cy="42" rx="17" ry="16" fill="{b}"/>',
                f'<path d="M36 26 l-3 -10 l9 6 z" fill="{b}"/><path d="M64 26 l3 -10 l-9 6 z" fill="{b}"/>',
                f'<path d="M47 49 h6 l-3 3 z" fill="#e5483b" stroke-width="1.4"/>',
                f'<path d="M40 50 l-10 -2 M40 53 l-10 2 M60 50 l10 -2 M60 53 l10 2" stroke-width="1.4" fill="none"/>',
                pet_eyes(50, 41, happy, 7.5), blush(50, 48, 12),
                f'<ellipse cx="38" cy="86" rx="7" ry="4" fill="{bl}"/><ellipse cx="62" cy="86" rx="7" ry="4" fill="{bl}"/>']
    elif k == "phoenix":
        out += [f'<path d="M58 70 C70 84 86 86 94 80 C84 80 78 74 76 68 C84 72 92 70 96 62 C86 66 76 62 70 56 Z" fill="{ac}"/>',
                f'<path d="M60 72 C70 82 80 82 86 78 C78 76 74 72 72 66 Z" fill="#ffd23f"/>',
                f'<path d="M26 58 C10 50 6 36 10 26 C18 38 26 42 36 46 Z" fill="{ac}"/>',
                f'<path d="M74 58 C90 50 94 36 90 26 C82 38 74 42 64 46 Z" fill="{ac}"/>',
                f'<ellipse cx="50" cy="62" rx="20" ry="22" fill="{b}"/>',
                f'<ellipse cx="50" cy="68" rx="11" ry="13" fill="{bl}"/>',
                f'<path d="M44 22 C40 12 46 4 50 2 C50 10 54 12 56 8 C60 14 58 20 56 24 Z" fill="#ffd23f"/>',
                f'<circle cx="50" cy="38" r="17" fill="{b}"/>',
                f'<path d="M46 44 L50 52 L54 44 Z" fill="#f4c431"/>',
                pet_eyes(50, 36, happy, 7.5), blush(50, 44, 12),
                f'<path d="M44 84 v6 M56 84 v6" stroke-width="2.6"/>']
    elif k == "griffin":
        out += [f'<path d="M70 72 C84 74 90 64 88 54 C94 60 96 72 86 80 Z" fill="{b}"/>',
                f'<path d="M88 52 l6 -6 l-1 9 z" fill="{ac}"/>',
                f'<path d="M28 56 C10 50 4 34 8 22 C16 34 26 38 36 42 Z" fill="#fff3dc"/>',
                f'<path d="M72 56 C90 50 96 34 92 22 C84 34 74 38 64 42 Z" fill="#fff3dc"/>',
                f'<path d="M14 34 C20 40 26 42 32 44 M12 28 C18 34 24 38 34 40" fill="none" stroke-width="1.8"/>',
                f'<path d="M86 34 C80 40 74 42 68 44 M88 28 C82 34 76 38 66 40" fill="none" stroke-width="1.8"/>',
                f'<ellipse cx="50" cy="68" rx="22" ry="19" fill="{b}"/>',
                f'<rect x="34" y="78" width="9" height="12" rx="4" fill="{b}"/><rect x="57" y="78" width="9" height="12" rx="4" fill="{b}"/>',
                f'<circle cx="50" cy="40" r="19" fill="{bl}"/>',
                f'<path d="M34 30 C30 22 34 16 40 16 C40 22 42 24 44 26 Z" fill="{bl}"/><path d="M66 30 C70 22 66 16 60 16 C60 22 58 24 56 26 Z" fill="{bl}"/>',
                f'<path d="M44 46 Q50 44 56 46 Q54 56 50 58 Q46 54 44 46 Z" fill="#f4c431"/>',
                pet_eyes(50, 38, happy, 9), blush(50, 48, 15)]
    if happy:
        out.append('<path d="M78 14 C78 9 85 9 85 14 C85 9 92 9 92 14 C92 20 85 24 85 26 C85 24 78 20 78 14 Z" fill="#ff5a8a" stroke-width="2.2"/>')
        out.append('<path d="M10 22 C10 18 15 18 15 22 C15 18 20 18 20 22 C20 26 15 29 15 30 C15 29 10 26 10 22 Z" fill="#ff8fc0" stroke-width="1.8"/>')
    return out


def pet_svg(d, happy=False):
    return svg(100, 100, pet_figure(d, happy))


# ---------------------------------------------------------------------------------------------------------
# Coins, chests and the condition icons
# ---------------------------------------------------------------------------------------------------------

def coin(cx, cy, r=9):
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{r}" ry="{r * 0.62:.2f}" fill="#c98f12"/>'
            f'<ellipse cx="{cx}" cy="{cy - r * 0.22:.2f}" rx="{r}" ry="{r * 0.62:.2f}" fill="#f4c431"/>'
            f'<ellipse cx="{cx}" cy="{cy - r * 0.22:.2f}" rx="{r * 0.55:.2f}" ry="{r * 0.32:.2f}" fill="none" stroke="#c98f12" stroke-width="1.8"/>')


def coin_front(cx, cy, r=12):
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#f4c431"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.62:.2f}" fill="none" stroke="#c98f12" stroke-width="2.2"/>'
            f'<path d="M{cx - r * 0.45:.1f} {cy - r * 0.55:.1f} A{r * 0.8:.1f} {r * 0.8:.1f} 0 0 1 {cx + r * 0.35:.1f} {cy - r * 0.72:.1f}" fill="none" stroke="#fff4b8" stroke-width="2.2"/>')


def sparkle(cx, cy, s=6):
    return (f'<path d="M{cx} {cy - s} Q{cx + s * 0.2} {cy - s * 0.2} {cx + s} {cy} Q{cx + s * 0.2} {cy + s * 0.2} {cx} {cy + s} '
            f'Q{cx - s * 0.2} {cy + s * 0.2} {cx - s} {cy} Q{cx - s * 0.2} {cy - s * 0.2} {cx} {cy - s} Z" fill="#ffffff" stroke="none"/>')


def stack(cx, base, n, r=11):
    """A column of n coins standing on `base`: one outlined cylinder with a ridge per coin."""
    ry = r * 0.5
    h = 5.5 * n
    top = base - h
    ridges = "".join(f'<path d="M{cx - r} {base - 5.5 * i:.1f} A{r} {ry:.1f} 0 0 0 {cx + r} {base - 5.5 * i:.1f}" '
                     f'fill="none" stroke="#9a6a0c" stroke-width="1.4"/>' for i in range(1, n))
    return (f'<path d="M{cx - r} {top:.1f} V{base:.1f} A{r} {ry:.1f} 0 0 0 {cx + r} {base:.1f} V{top:.1f} Z" fill="#e0a81e"/>'
            + ridges +
            f'<ellipse cx="{cx}" cy="{top:.1f}" rx="{r}" ry="{ry:.1f}" fill="#f4c431"/>'
            f'<ellipse cx="{cx}" cy="{top:.1f}" rx="{r * 0.55:.1f}" ry="{ry * 0.5:.1f}" fill="none" stroke="#c98f12" stroke-width="1.8"/>')


def chest(x, y, w, h, open_=False, coins=False):
    lid_h = h * 0.38
    out = []
    if open_:
        out.append(f'<path d="M{x} {y + lid_h * 0.2} L{x + w * 0.08} {y - lid_h * 1.1} H{x + w * 0.92} L{x + w} {y + lid_h * 0.2} Z" fill="#7d4f26"/>')
        if coins:
            out.append(f'<path d="M{x + 4} {y + lid_h * 0.6} C{x + w * 0.2} {y - lid_h * 0.6} {x + w * 0.8} {y - lid_h * 0.6} {x + w - 4} {y + lid_h * 0.6} Z" fill="#f4c431"/>')
            for i in range(5):
                out.append(coin_front(x + w * (0.2 + 0.15 * i), y - lid_h * (0.15 + 0.25 * (i % 2)), 6))
    out.append(f'<rect x="{x}" y="{y + lid_h * 0.5:.1f}" width="{w}" height="{h - lid_h * 0.5:.1f}" rx="4" fill="#b7793f"/>')
    out.append(f'<rect x="{x + w * 0.72:.1f}" y="{y + lid_h * 0.5 + 3:.1f}" width="{w * 0.2:.1f}" height="{h - lid_h * 0.5 - 6:.1f}" fill="#7d4f26" stroke="none" opacity="0.45"/>')
    if not open_:
        out.append(f'<path d="M{x} {y + lid_h} V{y + lid_h * 0.5} C{x} {y - lid_h * 0.4} {x + w} {y - lid_h * 0.4} {x + w} {y + lid_h * 0.5} V{y + lid_h} Z" fill="#c98a4e"/>')
    for fx in (0.16, 0.84):
        out.append(f'<rect x="{x + w * fx - 3.5:.1f}" y="{y + (lid_h * 0.5 if open_ else -lid_h * 0.1):.1f}" width="7" height="{h - (lid_h * 0.5 if open_ else -lid_h * 0.1):.1f}" fill="#f4c431" stroke-width="2.2"/>')
    out.append(f'<rect x="{x + w / 2 - 6:.1f}" y="{y + lid_h - 4:.1f}" width="12" height="14" rx="3" fill="#f4c431"/>')
    out.append(f'<circle cx="{x + w / 2:.1f}" cy="{y + lid_h + 2:.1f}" r="2" fill="{OUTLINE}" stroke="none"/>')
    return "".join(out)


def icon_princess():
    return svg(100, 100,
               '<path d="M20 60 C14 34 26 14 50 14 C74 14 86 34 80 60 C82 78 74 90 66 92 L34 92 C26 90 18 78 20 60 Z" fill="#f4c431"/>'
               '<circle cx="50" cy="54" r="25" fill="#f6c9a0"/>'
               '<path d="M25 52 C24 34 36 26 50 26 C64 26 76 34 75 52 C68 44 58 40 50 36 C42 40 32 44 25 52 Z" fill="#f4c431"/>'
               '<path d="M32 30 L30 8 L41 20 L50 4 L59 20 L70 8 L68 30 Z" fill="#f4c431"/>'
               '<path d="M33 28 H67" stroke="#c98f12" stroke-width="2.4"/>'
               '<circle cx="50" cy="17" r="3.6" fill="#ff8fc0"/>'
               + face_simple(50, 56, "#2b1d14") +
               '<path d="M30 86 C36 78 64 78 70 86 L74 98 H26 Z" fill="#ff8fc0"/>')


def face_simple(cx, cy, eye):
    return (f'<ellipse cx="{cx - 9}" cy="{cy}" rx="3.4" ry="4.4" fill="{eye}" stroke="none"/>'
            f'<ellipse cx="{cx + 9}" cy="{cy}" rx="3.4" ry="4.4" fill="{eye}" stroke="none"/>'
            f'<circle cx="{cx - 10}" cy="{cy - 1.7}" r="1.3" fill="#ffffff" stroke="none"/>'
            f'<circle cx="{cx + 8}" cy="{cy - 1.7}" r="1.3" fill="#ffffff" stroke="none"/>'
            f'<ellipse cx="{cx - 15}" cy="{cy + 7}" rx="3.6" ry="2.2" fill="#ff8f8f" opacity="0.6" stroke="none"/>'
            f'<ellipse cx="{cx + 15}" cy="{cy + 7}" rx="3.6" ry="2.2" fill="#ff8f8f" opacity="0.6" stroke="none"/>'
            f'<path d="M{cx - 5} {cy + 9} Q{cx} {cy + 14} {cx + 5} {cy + 9}" fill="none" stroke-width="2.4"/>')


def icon_enemy():
    return svg(100, 100,
               '<path d="M22 46 L2 30 L8 58 Z" fill="#6fbf3b"/><path d="M78 46 L98 30 L92 58 Z" fill="#6fbf3b"/>'
               '<path d="M10 38 L22 48" stroke="#4c8f28" stroke-width="2.2"/><path d="M90 38 L78 48" stroke="#4c8f28" stroke-width="2.2"/>'
               '<ellipse cx="50" cy="54" rx="30" ry="28" fill="#6fbf3b"/>'
               '<path d="M66 30 A28 26 0 0 1 78 58" fill="none" stroke="#4c8f28" stroke-width="5" opacity="0.6"/>'
               '<path d="M36 30 L40 16 L46 27 L50 10 L55 27 L61 15 L64 30 Z" fill="#7d4f26"/>'
               '<path d="M32 42 L46 48 M68 42 L54 48" stroke-width="4"/>'
               '<circle cx="40" cy="53" r="5" fill="#ffd23f"/><circle cx="60" cy="53" r="5" fill="#ffd23f"/>'
               '<circle cx="41" cy="54" r="2.2" fill="#2b1d14" stroke="none"/><circle cx="59" cy="54" r="2.2" fill="#2b1d14" stroke="none"/>'
               '<path d="M46 62 Q50 66 54 62" fill="none" stroke-width="2.4"/>'
               '<path d="M36 72 Q50 80 64 72" fill="none" stroke-width="3"/>'
               '<path d="M40 73 l3 7 l3 -6 z" fill="#ffffff" stroke-width="1.8"/><path d="M58 73 l-3 7 l-3 -6 z" fill="#ffffff" stroke-width="1.8"/>')


def icon_chest():
    return svg(100, 100, chest(12, 26, 76, 58) + sparkle(84, 18, 7))


def icon_treasure():
    return svg(100, 100,
               '<path d="M10 86 C16 62 34 52 50 50 C66 52 84 62 90 86 Z" fill="#f4c431"/>'
               '<path d="M60 56 C74 60 84 70 88 84" fill="none" stroke="#c98f12" stroke-width="4" opacity="0.7"/>'
               + coin_front(32, 70, 10) + coin_front(56, 64, 11) + coin_front(72, 78, 9) + coin_front(44, 82, 9)
               + stack(24, 88, 2, 10) + coin_front(50, 38, 14) + sparkle(80, 28, 8) + sparkle(20, 40, 5))


def shop_pictures():
    out = {}
    out["Shop/coins_handful"] = svg(100, 100, stack(40, 80, 2) + stack(62, 84, 1) + coin_front(52, 54, 13) + sparkle(80, 40, 6))
    out["Shop/coins_stack"] = svg(100, 100, stack(32, 86, 4) + stack(58, 88, 6) + stack(78, 90, 2) + sparkle(22, 40, 6))
    out["Shop/coins_pile"] = svg(100, 100,
                                 '<path d="M8 90 C14 60 34 46 50 44 C66 46 86 60 92 90 Z" fill="#f4c431"/>'
                                 '<path d="M62 50 C76 56 86 68 90 86" fill="none" stroke="#c98f12" stroke-width="4" opacity="0.7"/>'
                                 + coin_front(30, 72, 10) + coin_front(52, 60, 12) + coin_front(72, 74, 10) + coin_front(46, 84, 9)
                                 + sparkle(82, 30, 8) + sparkle(18, 42, 5))
    out["Shop/coins_bag"] = svg(100, 100,
                                '<path d="M30 30 C18 44 12 66 18 80 C24 92 76 92 82 80 C88 66 82 44 70 30 Z" fill="#b7793f"/>'
                                '<path d="M66 36 C76 48 80 66 76 80" fill="none" stroke="#7d4f26" stroke-width="4" opacity="0.6"/>'
                                '<path d="M34 30 C30 20 38 14 42 20 L50 14 L58 20 C62 14 70 20 66 30 Z" fill="#c98a4e"/>'
                                '<path d="M32 31 H68" stroke="#7d4f26" stroke-width="5"/>'
                                + coin_front(50, 62, 15) + coin_front(76, 86, 8) + coin_front(24, 88, 7) + sparkle(84, 24, 7))
    out["Shop/coins_chest"] = svg(100, 100, chest(12, 42, 76, 50, open_=True, coins=True) + sparkle(86, 22, 8) + sparkle(14, 30, 5))
    out["Shop/coins_vault"] = svg(100, 100,
                                  '<rect x="10" y="18" width="80" height="72" rx="10" fill="#8a7f73"/>'
                                  '<rect x="66" y="22" width="20" height="64" rx="6" fill="#5e554c" stroke="none" opacity="0.5"/>'
                                  '<circle cx="50" cy="54" r="24" fill="#c9d3de"/>'
                                  '<circle cx="50" cy="54" r="8" fill="#f4c431"/>'
                                  '<path d="M50 34 V44 M50 64 V74 M30 54 H40 M60 54 H70" stroke-width="4"/>'
                                  + stack(22, 96, 2, 9) + stack(80, 96, 3, 9) + sparkle(84, 12, 7))
    rays = "".join(
        f'<path d="M50 52 L{50 + 60 * math.cos(math.radians(a - 9)):.1f} {52 + 60 * math.sin(math.radians(a - 9)):.1f} '
        f'L{50 + 60 * math.cos(math.radians(a + 9)):.1f} {52 + 60 * math.sin(math.radians(a + 9)):.1f} Z" fill="#ffd23f" stroke="none" opacity="0.45"/>'
        for a in range(0, 360, 45))
    out["Shop/featured_treasure"] = svg(120, 100, f'<g transform="translate(10 0)">{rays}'
                                        + chest(8, 40, 84, 52, open_=True, coins=True) + coin_front(84, 30, 9) + coin_front(16, 34, 7)
                                        + sparkle(92, 12, 8) + sparkle(6, 16, 6) + "</g>", vb="0 0 120 100")
    return out


# ---------------------------------------------------------------------------------------------------------
# Catalogues
# ---------------------------------------------------------------------------------------------------------

def hero_paths(s):
    base = f"Textures/Heroes/hero_{s['id']:02d}"
    return dict(icon=base + "_icon", iconDead=base + "_dead", runAnim=[f"{base}_run{i}" for i in range(4)])


def heroes_catalogue():
    skins = []
    order = {}
    for s in HERO_SKINS:
        cat = s["category"]
        order[cat] = order.get(cat, -1) + 1
        paths = hero_paths(s)
        entry = {
            "id": s["id"],
            "indexShow": order[cat],
            "icon": paths["icon"],
            "iconDead": paths["iconDead"],
            "runAnim": paths["runAnim"],
            "cost": s["cost"],
            "effectInGame": "Anim/HeroEffects/" + s["rig"],
            "anim": "Anim/HeroSkins/" + s["rig"],
            "rigSkin": s["rig"],
            "costIap": "gift" if s.get("gift") else "",
            "emotion": "",
            "colorBG": s["bg"],
            "colorGlory": s["glory"],
            "isLock": bool(s.get("lock")),
            "isGift": bool(s.get("gift")),
            "isUnlockByRate": bool(s.get("rate")),
            "category": cat,
        }
        skins.append(entry)
    return {
        "_doc": "Hero catalogue. Written by tools/art/registry_art.py (edit the tables there). anim names the skin's "
                "animator controller (it sets rigSkin on the rig Anim/Hero); effectInGame the effect template shown with it "
                "in a level. Regular skins cost coins, Premium skins rewarded videos (cost = videos); costIap not empty keeps a "
                "skin out of the coin shop and the level gift.",
        "Heroes": [{
            "id": 0,
            "name": "Hero",
            "cost": 0,
            "skeletonData": "Anim/Hero",
            "baseAnim": "idle",
            "animWin": "win",
            "skins": skins,
        }],
    }


def pets_catalogue():
    pets = []
    for p in PETS:
        base = f"Textures/Pets/pet_{p['id']}"
        pets.append({
            "id": p["id"],
            "name": p["name"],
            "skeletonData": "Anim/Pets/" + p["kind"],
            "egg": "Anim/Pets/egg",
            "costKeyIap": "",
            "idle": "idle",
            # Pets with wings fly from perch to perch in a level; the others stand on the floor.
            "fly": "fly" if p["kind"] in FLYING_PETS else "",
            "transformAnim": "transform",
            "descriptionPet": p["description"],
            "scaleWhenTransform": 1.0,
            "skins": [{
                "id": 0,
                "indexShow": 0,
                "icon": base + "_icon",
                "iconDead": "",
                "runAnim": [],
                "cost": p["cost"],
                "effectInGame": "",
                "anim": "Anim/Pets/" + p["kind"],
                "rigSkin": p["kind"],
                "costIap": "",
                "emotion": base + "_emotion",
                "colorBG": p["bg"],
                "colorGlory": p["glory"],
                "isLock": False,
                "isGift": bool(p.get("gift")),
                "isUnlockByRate": False,
                "category": "Regular",
            }],
        })
    return {
        "_doc": "Pet catalogue. Written by tools/art/registry_art.py. The pet id picks its effect (Constants): 0 and 2 more "
                "coins, 1 faster lives, 4 both, 3 none yet. The first skin is the one the pet shop shows; its cost is in "
                "coins, a gift skin is summoned, and a pet with neither is still summoning.",
        "Pets": pets,
    }


def offer(name, description, sprite, value, fly, video=True):
    return {"name": name, "description": description, "sprite": "Textures/" + sprite, "value": str(value),
            "typeCoinFly": fly, "isVideo": video}


def coin_shop_catalogue():
    return {
        "_doc": "Coin shop. Written by tools/art/registry_art.py. The shop presents the offers paid for by a rewarded "
                "video; value is the coins granted, typeCoinFly the size of the coin flight.",
        "layerOne": offer("Shop_Treasure", "Shop_Treasure_desc", "Shop/featured_treasure", 1000, "MegaSuperUltraBig"),
        "data": [
            offer("Shop_Handful", "Shop_Watch_video", "Shop/coins_handful", 60, "Small"),
            offer("Shop_Stack", "Shop_Watch_video", "Shop/coins_stack", 120, "Small"),
            offer("Shop_Pile", "Shop_Watch_video", "Shop/coins_pile", 200, "Medium"),
            offer("Shop_Bag", "Shop_Watch_video", "Shop/coins_bag", 300, "Medium"),
            offer("Shop_Chest", "Shop_Watch_video", "Shop/coins_chest", 450, "High"),
            offer("Shop_Vault", "Shop_Watch_video", "Shop/coins_vault", 700, "High"),
        ],
    }


def write_json(rel, doc):
    write(rel, json.dumps(doc, indent=2) + "\n")


def main():
    for s in HERO_SKINS:
        paths = hero_paths(s)
        write(paths["icon"] + ".svg", hero_svg(s))
        write(paths["iconDead"] + ".svg", hero_svg(s, dead=True))
        for i, rp in enumerate(paths["runAnim"]):
            write(rp + ".svg", hero_svg(s, "run", i))
    for p in PETS:
        write(f"Textures/Pets/pet_{p['id']}_icon.svg", pet_svg(p))
        write(f"Textures/Pets/pet_{p['id']}_emotion.svg", pet_svg(p, happy=True))
    for rel, text in shop_pictures().items():
        write("Textures/" + rel + ".svg", text)
    write("Textures/icon_princess.svg", icon_princess())
    write("Textures/icon_enemy.svg", icon_enemy())
    write("Textures/icon_chest.svg", icon_chest())
    write("Textures/icon_treasure.svg", icon_treasure())
    write_json("HardData/HeroesData.json", heroes_catalogue())
    write_json("HardData/PetsData.json", pets_catalogue())
    write_json("HardData/CoinShop.json", coin_shop_catalogue())


if __name__ == "__main__":
    main()
