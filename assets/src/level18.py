"""Level 18 (stand-in art): a bomb counts down; tap the star."""
from mwplace import placeholder_level


def build(t):
    placeholder_level(t, 18, [
        dict(name="level18", main=True, first="wait1", bones=["bomb1", "cat1", "cat2", "star1"],
             boxes={"kuang1": (0, 170, 160, 60)},
             movements={"wait1": True, "wait2": True, "lose": False, "win": False}),
    ])
