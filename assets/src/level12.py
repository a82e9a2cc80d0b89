"""Level 12 (stand-in art): remove the pairs in order, tap "kuang" in time."""
from mwplace import placeholder_level


def build(t):
    placeholder_level(t, 12, [
        dict(name="level12", main=True, first="wait1",
             bones=["wa1", "wa2", "wa3", "wa4", "wa5", "wa6", "wa7", "wa8", "kuang"],
             movements={"wait1": True, "wait2": True, "wait3": True, "wait4": True, "open1": False,
                        "open2": False, "open3": False, "win1": False, "win2": False, "win3": False,
                        "lose": False, "lose2": False}),
    ])
