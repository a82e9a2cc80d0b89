"""Level 14 (stand-in art): tap the moon's face while the losing movement runs."""
from mwplace import placeholder_level


def build(t):
    placeholder_level(t, 14, [
        dict(name="level14", main=True, first="wait", bones=["level14_cat2", "mark1", "moon", "body1", "moon_face1"],
             frames={"mark1": ["level14_parts-mark1.png", "level14_parts-mark2.png"]},
             movements={"wait": True, "lose": False, "win": False}),
    ])
