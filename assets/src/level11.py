"""Level 11 (stand-in art): press the button, then tap the face."""
from mwplace import placeholder_level


def build(t):
    placeholder_level(t, 11, [
        dict(name="level11", main=True, first="wait1", bones=["btn", "face2", "fish_body1", "fish_mouth1"],
             movements={"wait1": True, "open": False, "wait2": True, "open2": False, "win": False,
                        "lose": False}),
    ])
