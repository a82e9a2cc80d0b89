"""Level 17 (stand-in art): shoot at the target; the rocket first makes the shot win."""
from mwplace import placeholder_level


def build(t):
    placeholder_level(t, 17, [
        dict(name="level17", main=True, first="level17_wait1", bones=["target", "rocket"],
             at={"target": (180, 0, 120, 120), "rocket": (-200, -100, 60, 120)},
             boxes={"kuang1": (-60, 170, 80, 50), "kuang2": (40, 170, 80, 50), "kuang3": (140, 170, 80, 50)},
             movements={"level17_wait1": True, "level17_wait2": True, "level17_wait3": True,
                        "level17_fly1": False, "level17_fly2": False, "level17_fly3": False,
                        "level17_fly4": False, "level17_win": False}),
    ])
