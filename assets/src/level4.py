"""Level 4 (stand-in art): two men on two marked spots, a car drives in."""
from mwplace import placeholder_level


def build(t):
    placeholder_level(t, 4, [
        dict(name="level4", main=True, first="wait", bones=["box1", "box2"],
             at={"box1": (-150, -120, 110, 40), "box2": (150, -120, 110, 40)},
             movements={"wait": True}),
        dict(name="level4_man1", size=(60, 120), bones=[],
             movements={"wait": True, "click": False, "win": True, "win2": False, "lose": False}),
        dict(name="level4_man2", size=(60, 120), bones=[],
             movements={"wait": True, "lose": False, "win": True}),
        dict(name="level4_car", size=(140, 70), bones=[], movements={"wait": True}),
    ])
