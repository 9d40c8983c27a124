"""Chambers 44-51: traps, doors, portals and heavy objects (written by levels.py)."""
from levels import *  # noqa: F401,F403 (the builder and the tower's measures)

NUMBERED = {}
