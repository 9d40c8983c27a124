#!/usr/bin/env python3
"""Draws the level's feedback effects and writes their pooled templates.

Output:
  Textures/Fx/{star,dust,pop_ring,rope_end,confetti_*}.svg
  ObjectIngame/Fx/{PinWhoosh,KnobPop,DustPuff,RopeSnap,KillStars,Confetti}.json

Every particle system has its own seed, so an effect looks the same each time and leaves the shared
random stream alone.

  python3 tools/art/fx_art.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgpic import Pic  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
ASSETS = os.path.join(ROOT, "assets")

GOLD, GOLD_D = "#f4c431", "#c98f12"
STONE, MORTAR = "#8a7f73", "#5e554c"
WOOD, WOOD_D = "#b7793f", "#7d4f26"
CONFETTI = {"red": "#e5483b", "gold": GOLD, "green": "#4cc24a", "blue": "#3fa9f5", "pink": "#ff8fc0"}


def write(rel, text):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)


def write_json(rel, doc):
    write(rel, json.dumps(doc, indent=1) + "\n")


def star_points(cx, cy, outer, inner, n=5):
    pts = []
    for i in range(2 * n):
        r = outer if i % 2 == 0 else inner
        a = -math.pi / 2 + i * math.pi / n
        pts.append("%.1f %.1f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


def pictures():
    # Kill star: a fat five-pointed gold star with one shine.
    p = Pic(40, 40, stroke=2.4)
    p.path(star_points(20, 21, 18, 8.5), GOLD)
    p.shade(star_points(21.5, 23, 12, 5.5), GOLD_D, 0.35)
    p.shine("M14 14 L18 12", 2.4, 0.7)
    write("Textures/Fx/star.svg", p.svg())

    # Dust puff: a round cloud of stone dust (no outline: it is soft).
    p = Pic(40, 32)
    for cx, cy, r in ((13, 19, 10), (22, 13, 11), (29, 20, 9), (20, 22, 9)):
        p.circle(cx, cy, r, "#b8ad9f", stroke=None)
    p.shade("M6 22 C10 30 30 31 36 22 C30 27 12 27 6 22 Z", STONE, 0.6)
    p.shine("M15 10 C18 7 22 6 25 7", 2.5, 0.5)
    write("Textures/Fx/dust.svg", p.svg())

    # The knob's pop: a white ring.
    p = Pic(40, 40)
    p.add('<circle cx="20" cy="20" r="15" fill="none" stroke="#ffffff" stroke-width="5"/>')
    p.add('<circle cx="20" cy="20" r="15" fill="none" stroke="#fff3b0" stroke-width="2"/>')
    write("Textures/Fx/pop_ring.svg", p.svg())

    # A cut rope end: a short rope piece with a frayed tip at its left (the cut).
    p = Pic(30, 8, stroke=1.4)
    p.rect(3, 1.5, 26, 5, WOOD, rx=2.5)
    p.line("M8 2 L11 6 M14 2 L17 6 M20 2 L23 6", WOOD_D, 1.2, 0.8)
    p.line("M3 2 L0.5 0.5 M3 4 L0 4 M3 6 L0.5 7.5", WOOD, 1.4)
    write("Textures/Fx/rope_end.svg", p.svg())

    # Confetti: small paper strips, one colour each (a darker back shows as they turn).
    for name, col in CONFETTI.items():
        p = Pic(12, 18, stroke=1)
        p.rect(1, 1, 10, 16, col, rx=1.5)
        p.shade("M1 10 H11 V17 H1 Z", "#2b1d14", 0.18)
        write("Textures/Fx/confetti_%s.svg" % name, p.svg())


def ps(seed, **kw):
    base = {"type": "ParticleSystem", "looping": False, "playOnAwake": False, "simulationSpace": "World",
            "rateOverTime": 0, "colorOverLifetime": True, "sortingLayerName": "Effect", "useUnscaledTime": True,
            "seed": seed}
    base.update(kw)
    return base


def templates():
    fx = {
        # The pin's tail leaves a short white streak through the room it slides out of.
        "PinWhoosh": {"components": [], "children": [
            {"name": name, "transform": {"pos": [0, y, 0]},
             "components": [{"type": "TrailRenderer", "time": 0.16, "minVertexDistance": 0.02,
                             "startWidth": 0.045, "endWidth": 0.0, "startColor": "#ffffffd0",
                             "endColor": "#fff3dc00", "numCapVertices": 2, "sortingLayerName": "Effect"}]}
            for name, y in (("LineAbove", 0.13), ("LineBelow", -0.13))]},
        # The knob pops: a ring and a few gold sparks.
        "KnobPop": {"components": [ps(101, duration=0.2, startLifetime=0.18, startSpeed=0, startSize=0.5,
                                      maxParticles=1, bursts=[{"time": 0, "count": 1}], shape="Circle",
                                      shapeRadius=0.01, sprite="Textures/Fx/pop_ring", startColor="#ffffff",
                                      colorOverLifetimeStart="#ffffffff", colorOverLifetimeEnd="#ffffff00")],
                    "children": [{"name": "Sparks", "components": [
                        ps(102, duration=0.2, startLifetime=[0.2, 0.35], startSpeed=[1.2, 2.2],
                           startSize=[0.06, 0.12], maxParticles=8, bursts=[{"time": 0, "count": 6}],
                           shape="Circle", shapeRadius=0.1, sprite="Textures/Fx/spark", startColor="#ffd23f",
                           additive=True, colorOverLifetimeStart="#fff3b0ff", colorOverLifetimeEnd="#f4c43100")]}]},
        # A blocked pin knocks dust off the stone.
        "DustPuff": {"components": [ps(103, duration=0.3, startLifetime=[0.4, 0.7], startSpeed=[0.3, 0.9],
                                       startSize=[0.14, 0.3], startRotation=[0, 360], gravityModifier=-0.04,
                                       maxParticles=10, bursts=[{"time": 0, "count": 7}], shape="Circle",
                                       shapeRadius=0.08, sprite="Textures/Fx/dust", startColor="#ffffff",
                                       colorOverLifetimeStart="#ffffffe0", colorOverLifetimeEnd="#ffffff00")]},
        # A cut rope: a snap spark and the two ends springing apart.
        "RopeSnap": {"components": [ps(104, duration=0.2, startLifetime=[0.15, 0.3], startSpeed=[1.5, 3],
                                       startSize=[0.06, 0.14], maxParticles=12, bursts=[{"time": 0, "count": 9}],
                                       shape="Circle", shapeRadius=0.03, sprite="Textures/Fx/spark",
                                       startColor="#ffffff", additive=True,
                                       colorOverLifetimeStart="#fff3b0ff", colorOverLifetimeEnd="#ff6a1a00")],
                     "children": [
                         {"name": "EndAnchor", "components": [{"type": "SpriteRenderer", "sprite": "Textures/Fx/rope_end",
                                                               "size": [0.3, 0.08], "pivot": [0, 0.5],
                                                               "sortingLayerName": "Effect"}]},
                         {"name": "EndHung", "components": [{"type": "SpriteRenderer", "sprite": "Textures/Fx/rope_end",
                                                             "size": [0.3, 0.08], "pivot": [0, 0.5],
                                                             "sortingLayerName": "Effect"}]}]},
        # A kill: a white pop and a burst of stars.
        "KillStars": {"components": [ps(105, duration=0.3, startLifetime=[0.45, 0.7], startSpeed=[1.8, 3.0],
                                        startSize=[0.16, 0.26], startRotation=[0, 72], gravityModifier=0.35,
                                        maxParticles=10, bursts=[{"time": 0, "count": 8}], shape="Circle",
                                        shapeRadius=0.1, radiusThickness=0, sprite="Textures/Fx/star",
                                        startColor="#ffffff",
                                        colorOverLifetimeStart="#ffffffff", colorOverLifetimeEnd="#ffffff00")],
                      "children": [{"name": "Pop", "components": [
                          ps(106, duration=0.15, startLifetime=0.15, startSpeed=0, startSize=0.9, maxParticles=1,
                             bursts=[{"time": 0, "count": 1}], shape="Circle", shapeRadius=0.01,
                             sprite="Textures/Fx/pop_ring", startColor="#ffffff", additive=True,
                             colorOverLifetimeStart="#ffffffff", colorOverLifetimeEnd="#ffffff00")]}]},
        # The win: paper strips of five colours thrown out over the level, drifting down.
        "Confetti": {"components": [], "children": [
            {"name": "Confetti_" + name, "components": [
                ps(110 + i, duration=0.4, startLifetime=[2.0, 2.8], startSpeed=[2.5, 6.0], startSize=[0.14, 0.22],
                   startRotation=[0, 360], gravityModifier=0.22, maxParticles=20,
                   bursts=[{"time": 0, "count": 12}, {"time": 0.25, "count": 6}], shape="Circle", shapeRadius=0.3,
                   sprite="Textures/Fx/confetti_" + name, startColor="#ffffff",
                   colorOverLifetimeStart="#ffffffff", colorOverLifetimeEnd="#ffffff40")]}
            for i, name in enumerate(CONFETTI)]},
    }
    for name, doc in fx.items():
        write_json("ObjectIngame/Fx/%s.json" % name, dict({"name": name}, **doc))


def main():
    pictures()
    templates()


if __name__ == "__main__":
    main()
