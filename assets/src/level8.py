"""Level 8 (stand-in art): the smoker takes three puffs."""
from mwplace import placeholder_level


def build(t):
    placeholder_level(t, 8, [
        dict(name="level8", main=True, first="wait", bones=["hand", "cigarette", "body1", "gasoline", "car"],
             movements={"wait": True, "smoke": False, "win": False, "lose": False}),
    ])
