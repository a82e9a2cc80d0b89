"""Level 7 (stand-in art): tap the woman on the ship before it reaches the cat."""
from mwplace import placeholder_level


def build(t):
    placeholder_level(t, 7, [
        dict(name="level7", main=True, first="wait", bones=["level7_catbody"],
             at={"level7_catbody": (250, -60, 70, 70)},
             boxes={"kuang_wave": (0, -170, 640, 100)},
             movements={"wait": True, "win": False, "lose": False}),
        dict(name="level7_ship", size=(200, 140), bones=["level7_lifevest", "ankor", "level7_womanbody"],
             movements={"click1": False, "click2": False, "click3": False, "down": False}),
        dict(name="level7_wave", size=(640, 100), movements={"wait1": True}),
    ])
