"""Level 10 (stand-in art): drag the tower down to the ground."""
from mwplace import placeholder_level


def build(t):
    placeholder_level(t, 10, [
        dict(name="level10", main=True, first="wait", bones=["heli"],
             at={"heli": (200, 160, 120, 60)},
             boxes={"kuang1": (-100, 40, 140, 240), "kuang2": (-100, -200, 300, 60)},
             movements={"wait": True, "rise": False}),
        dict(name="level10_tower", size=(140, 240), bones=["ta", "man", "chick"],
             at={"ta": (0, -30, 80, 150), "man": (-30, 80, 40, 60), "chick": (35, 80, 30, 30)},
             movements={"wait1": True, "jump1": False, "jump2": False, "jump3": False}),
        dict(name="level10_ground", size=(300, 60)),
    ])
