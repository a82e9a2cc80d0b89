"""Level 16 (stand-in art): drag the finish flag left to the man's centre.
The man's centre lies left of "kuang1"'s centre, the right edge of "bg" right of it."""
from mwplace import placeholder_level


def build(t):
    placeholder_level(t, 16, [
        dict(name="level16", main=True, first="wait1", bg_name="bg", bones=["man"],
             at={"man": (-180, -60, 70, 160)},
             boxes={"kuang1": (60, -60, 90, 120), "kuang2": (230, -160, 100, 80)},
             movements={"wait1": True, "wait2": True, "wait3": True, "back1": False, "back2": False,
                        "back3": False}),
        dict(name="level16_finish", size=(90, 120), bones=["finish"], at={"finish": (0, 0, 80, 110)},
             movements={"wait0": True}),
        dict(name="level16_cat", size=(100, 80), movements={"cat1": True, "cat2": True}),
    ])
