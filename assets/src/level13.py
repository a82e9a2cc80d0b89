"""Level 13 (stand-in art): a slot machine; step the reels to 4, 4, 3."""
from mwplace import placeholder_level

ROLL = {"roll%d_%d" % (r, p): False for r in (1, 2, 3) for p in (1, 2, 3, 4)}


def build(t):
    placeholder_level(t, 13, [
        dict(name="level13", main=True, first="wait", bones=["level13_hand", "level13_body"],
             at={"level13_hand": (250, 100, 50, 60), "level13_body": (250, 20, 30, 100)},
             boxes={"level13_kuang1": (-160, 60, 100, 120), "level13_kuang2": (-40, 60, 100, 120),
                    "level13_kuang3": (80, 60, 100, 120), "level13_kuang4": (-40, -120, 340, 70)},
             movements={"wait": True, "roll": False, "flash": False, "win": False, "lose": False}),
        dict(name="level13_roll1", size=(100, 120),
             movements=dict({k: v for k, v in ROLL.items() if k.startswith("roll1")}, roll1_lose=False)),
        dict(name="level13_roll2", size=(100, 120),
             movements=dict({k: v for k, v in ROLL.items() if k.startswith("roll2")}, roll2_lose=False)),
        dict(name="level13_roll3", size=(100, 120),
             movements=dict({k: v for k, v in ROLL.items() if k.startswith("roll3")}, roll3_lose=False)),
        dict(name="level13_btns", size=(340, 70), movements={"btns_wait1": False, "btns_wait2": False}),
    ])
