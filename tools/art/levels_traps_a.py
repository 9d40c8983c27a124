"""Chambers 36-43: spikes, the saw, the rock, the spike ball, the barbell, wood and the mine (written by
levels.py). One new kind a chamber; level 40 is a trap gallery of the first four."""
from levels import *  # noqa: F401,F403 (the builder and the tower's measures)

SPIKE_W = 1.0          # one spike strip of the template: its points stand 0.5 over the surface it sits on


def spikes(l, x0, x1, surface):
    """Spike strips side by side from x0 to x1 on `surface` (each one template wide)."""
    n = max(1, int(round((x1 - x0) / SPIKE_W)))
    step = (x1 - x0) / n
    for i in range(n):
        l.objects.append(base("Spike", (x0 + step * (i + 0.5), surface)))


def saw(l, x, y):
    l.objects.append(base("Saw", (x, y)))


def heavy(l, name, x, surface):
    """A rock, spike ball, barbell, wood or mine lying on `surface`."""
    l.objects.append(base(name, standing(name, x, surface)))


def level_36():
    # The goblin stands on a pin in the middle storey, a door away from the hero; spikes line the
    # ground storey under him. Win: trap. Lose: door first (the goblin runs at the hero).
    l = Level("Enemy", "drop the goblin onto the spikes before you open the door", targets=1, direction=2)
    l.wall(-2.5, -0.1, c=S1)
    l.pin_from_right("trap", SHELF_PIN, -0.1)
    l.wall(-2.5, 2.5, c=S2)
    spikes(l, -0.5, 2.5, FLOOR)
    l.door("door", -1.1, bottom=SHELF_TOP, rail=2.3)
    l.hero(-1.9, SHELF_TOP)
    l.goblin(1.2, SHELF_TOP, left=True)
    l.coins(-1.5, FLOOR, 1.8, 0.3)
    l.coins(0, S2_TOP, 4.0, 0.3)
    return l


def level_37():
    # The hero and the goblin wait on pins in the middle storey, a gate between them; under them a saw
    # spins on the ground storey, on the goblin's side. Win: hero and goblin, in either order (the goblin
    # runs at the hero through the saw). Lose: gate first (the goblin reaches him upstairs).
    l = Level("Enemy", "bring them both down: the goblin has to pass the saw", targets=1, direction=2)
    l.pin_from_left("hero", SHELF_PIN, -1.4)
    l.wall(-1.4, 1.1, c=S1)
    l.pin_from_right("goblin", SHELF_PIN, 1.1)
    l.gate("gate", -0.3, **MIDDLE_GATE)
    l.wall(-2.5, 2.5, c=S2)
    saw(l, 0.95, FLOOR + 0.45)
    l.hero(-2.0, SHELF_TOP)
    l.goblin(1.9, SHELF_TOP, left=True)
    l.coins(-0.8, FLOOR, 2.2, 0.3)
    l.coins(0, S2_TOP, 4.0, 0.3)
    return l


def level_38():
    # A rock hangs at the top of the tower over a shaft down to the goblin; the hero waits on a pin in
    # the middle storey. Win: rope, hero. Lose: hero first (the goblin meets him).
    l = Level("Enemy", "crush the goblin with the rock before the hero comes down", targets=1, direction=2)
    l.wall(0.0, 2.5, c=S2 + 2.4)
    l.rope("rope", "RockRope", "Rock", (0.9, S2 + 2.15), (0.9, S2 + 1.0))
    l.wall(-2.5, 0.3, c=S2)
    l.wall(1.5, 2.5, c=S2)
    l.pin_from_left("hero", SHELF_PIN, -0.9)
    l.wall(-0.9, 0.3, c=S1)
    l.wall(1.5, 2.5, c=S1)
    l.hero(-1.8, SHELF_TOP)
    l.goblin(0.9, FLOOR, left=True)
    l.coins(-1.2, S2_TOP, 2.4, 0.3)
    l.coins(2.0, SHELF_TOP, 0.8, 0.3)
    l.coins(2.0, S2_TOP, 0.8, 0.3)
    l.coins(2.0, FLOOR, 0.8, 0.3)
    return l


def ramp(l, x0, y0, x1, y1, h=0.3):
    """A tilted wall from (x0, y0) to (x1, y1): what rolls lands on it and runs down."""
    length = math.hypot(x1 - x0, y1 - y0)
    r = wall(-length / 2, length / 2, c=0, h=h)
    r["pos"] = vec((x0 + x1) / 2, (y0 + y1) / 2)
    r["rot"] = vec(0, 0, math.degrees(math.atan2(y1 - y0, x1 - x0)))
    l.objects.append(r)


def level_39():
    # A spike ball waits on a pin in the top storey; under it a ramp runs down into the middle storey,
    # where the goblin stands on a pin over the hero's floor. Win: ball (it rolls into the goblin).
    # Lose: goblin first (he drops beside the hero).
    l = Level("Enemy", "roll the spike ball into the goblin before he drops to the hero", targets=1, direction=2)
    l.pin_from_left("ball", S2_PIN, -1.3)
    heavy(l, "SpikeBall", -1.9, S2_TOP)
    l.wall(-1.3, 2.5, c=S2)
    ramp(l, -2.5, S1 + 1.3, -0.9, SHELF_TOP + 0.1)
    l.wall(-2.5, 1.2, c=S1)
    l.pin_from_right("goblin", SHELF_PIN, 1.2)
    l.goblin(1.9, SHELF_TOP, left=True)
    l.hero(-1.9, FLOOR)
    l.coins(0.4, S2_TOP, 3.4, 0.3)
    l.coins(0, FLOOR, 2.0, 0.3)
    return l


def level_40():
    # Set piece, a trap gallery: the hero waits in the top storey over the gold's floor; there a goblin
    # stands on a pin over a pit of spikes, under a rock on a rope, and a second goblin waits behind a
    # saw; a spike ball lies in the pit. Win: trap or rock, then hero (the second goblin runs at him
    # through the saw). Lose: hero first (the first goblin is nearer to him than the gold).
    l = Level("Coin", "a trap for every goblin, then the hero comes down to the gold", direction=2)
    l.wall(-2.5, -1.0, c=S2 + 2.4)
    l.wall(0.0, 2.5, c=S2 + 2.4)
    l.pin_from_left("hero", S2_PIN, 0.0)
    l.wall(0.9, 2.5, c=S2)
    l.rope("rock", "RockRope", "Rock", (0.45, S2 + 2.15), (0.45, S2 + 1.0))
    l.wall(-2.5, 0.0, c=S1)
    l.pin_from_right("trap", SHELF_PIN, 0.0)
    l.wall(0.9, 2.5, c=S1)     # the pin runs on under the saw's floor
    saw(l, 1.35, SHELF_TOP + 0.45)
    l.hero(-0.6, S2_TOP)
    l.item("PileOfGold", -2.05, SHELF_TOP)
    l.goblin(0.45, SHELF_TOP, left=True)
    l.goblin(2.2, SHELF_TOP, left=True)
    spikes(l, 0.0, 2.5, FLOOR)
    l.vwall(-0.25, FLOOR, S1 - 0.25)
    heavy(l, "SpikeBall", 1.75, FLOOR + 0.12)
    l.coins(-1.3, FLOOR, 2.0, 0.3)
    l.coins(-1.7, S2_TOP, 1.4, 0.3)
    l.coins(1.7, S2_TOP, 1.4, 0.3)
    return l


def level_41():
    # A barbell waits on a pin at the top of the tower over the nearer of two goblins on the ground
    # storey; the hero waits on a pin in the middle storey, between them and the chest. Win: barbell,
    # hero (it crushes the goblins). Lose: hero first (he goes for the nearer goblin, not the chest).
    l = Level("Chest", "drop the barbell on the goblins before the hero comes down", direction=2)
    l.wall(-2.5, 0.1, c=S2)
    l.pin_from_right("barbell", S2_PIN, 0.1)
    heavy(l, "Barbell", 0.75, S2_TOP)
    l.pin_from_left("hero", SHELF_PIN, 0.0)
    l.wall(1.4, 2.5, c=S1)
    l.hero(-0.5, SHELF_TOP)
    l.item("Chest", -2.0, FLOOR)
    l.goblin(0.75, FLOOR, left=True)
    l.goblin(2.0, FLOOR, left=True)
    l.coins(-1.2, S2_TOP, 2.4, 0.3)
    l.coins(1.95, SHELF_TOP, 0.9, 0.3)
    return l


def plank(l, x0, x1, surface, h=0.36):
    """A wooden plank lying from x0 to x1 on `surface` (or across a gap whose edges are at that height)."""
    w = x1 - x0
    r = base("Wood", ((x0 + x1) / 2, surface + h / 2 + 0.01))
    r["bcd"] = {"ofs": size(0, 0), "siz": size(w, h), "eab": "1"}
    r["spt"] = {"siz": size(w + 0.1, h + 0.04), "lio": "Default", "iil": "4"}
    l.objects.append(r)


def level_42():
    # The gold lies on a wooden plank across a hole in the middle storey floor, over the hero; magma
    # waits over the gold in the top storey, and a little more on a low pin over the plank's far end.
    # Win: low (the plank burns, the gold drops to the hero and the magma falls into its own pit).
    # Lose: high (the magma falls on the gold and melts it).
    l = Level("Coin", "burn the wooden shelf, not the gold", direction=2)
    l.wall(-2.5, -1.6, c=S1)
    l.wall(0.55, 2.5, c=S1)
    plank(l, -1.9, 1.0, SHELF_TOP)
    l.vwall(0.15, FLOOR, S1 - 0.25)
    low = SHELF_TOP + 0.9
    l.pin_from_right("low", low, 0.5)
    l.vwall(0.5, low + 0.1, S2 - 0.25, w=0.2)
    l.vwall(1.5, low + 0.1, S2 - 0.25, w=0.2)
    l.liquid("Magma", 1.0, low + 0.1, 12, tank="Small")
    l.pin_from_left("high", S2_PIN, -1.0)
    l.wall(-1.0, 2.5, c=S2)
    l.vwall(-0.75, S2_TOP, TOWER_TOP)
    l.liquid("Magma", -1.75, S2_TOP, 24, tank="Small")
    l.item("PileOfGold", -1.0, SHELF_TOP + 0.37)
    l.hero(-2.05, FLOOR)
    l.coins(0.8, S2_TOP, 3.0, 0.3)
    l.coins(1.9, SHELF_TOP, 0.9, 0.3)
    l.coins(1.3, FLOOR, 2.0, 0.3)
    return l


def level_43():
    # A mine hangs at the top of the tower over a shaft down to two goblins on the ground storey; a
    # barbell hangs over the hero behind his door; the gold lies past the goblins. Win: mine, door (the
    # blast takes both goblins and the mine with them). Lose: barbell (it falls on the hero), or door
    # first (the goblins run at him).
    l = Level("Coin", "the mine for the goblins, not the barbell for the hero", direction=2)
    l.wall(-0.1, 1.3, c=S2 + 2.4)
    l.rope("mine", "MineRope", "Mine", (0.6, S2 + 2.15), (0.6, S2 + 1.1))
    l.wall(-2.5, 0.1, c=S2)
    l.wall(1.1, 2.5, c=S2)
    l.wall(-2.5, 0.1, c=S1)
    l.wall(1.1, 2.5, c=S1)
    l.rope("barbell", "BarbellRope", "Barbell", (-2.0, S1 - 0.25), (-2.0, FLOOR + 1.4))
    l.door("door", -1.1, rail=2.3)
    l.hero(-2.05, FLOOR)
    l.goblin(0.0, FLOOR, left=True)
    l.goblin(1.2, FLOOR, left=True)
    l.item("PileOfGold", 2.05, FLOOR)
    l.coins(-1.2, SHELF_TOP, 2.4, 0.3)
    l.coins(1.8, SHELF_TOP, 1.2, 0.3)
    l.coins(-1.2, S2_TOP, 2.4, 0.3)
    l.coins(1.8, S2_TOP, 1.2, 0.3)
    return l


NUMBERED = {36: level_36, 37: level_37, 38: level_38, 39: level_39, 40: level_40, 41: level_41, 42: level_42, 43: level_43}
