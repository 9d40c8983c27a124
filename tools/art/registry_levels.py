#!/usr/bin/env python3
"""Placeholder level assets LevelsHardData/Lv_001.. in the level-asset format: the level record (a JSON
envelope) cut into pieces of 300 characters. They carry a win condition and no objects yet, so the block
cache and the in-level progress bar have real assets to load until the authored levels replace them.

Run: python3 tools/art/registry_levels.py
"""
import json
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "LevelsHardData")
PIECE = 300

# (condition, targets): targets only count for Enemy levels. Seven levels: one whole block and a short one.
LEVELS = [("Princess", 0), ("Chest", 0), ("Enemy", 1), ("Coin", 0), ("Princess", 0), ("Enemy", 2), ("Chest", 0)]


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, (cdw, ntg) in enumerate(LEVELS):
        record = json.dumps({"lvn": i + 1, "cdw": cdw, "ntg": ntg, "arq": 1, "dt": 1, "dat": []},
                            separators=(",", ":"))
        pieces = [record[k:k + PIECE] for k in range(0, len(record), PIECE)]
        with open(os.path.join(OUT, f"Lv_{i + 1:03d}.json"), "w") as f:
            json.dump({"data": pieces, "find": ""}, f, indent=2)
            f.write("\n")


if __name__ == "__main__":
    main()
