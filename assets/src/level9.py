"""Level 9 (stand-in art): find the hidden spot, then press the button."""
from mwplace import placeholder_level


def build(t):
    placeholder_level(t, 9, [
        dict(name="level9", main=True, first="wait1", bones=["level9_btn"],
             at={"level9_btn": (0, 40, 80, 50)},
             boxes={"kuang0": (260, 180, 60, 60), "kuang1": (-220, -60, 100, 100), "kuang2": (-80, -60, 100, 100),
                    "kuang3": (80, -60, 100, 100), "kuang4": (220, -60, 100, 100)},
             movements={"wait1": True, "wait2": True, "win": False}),
        dict(name="level9_zhen", size=(100, 100), movements={"zhen_wait1": True, "zhen_wait2": True}),
        dict(name="level9_time", size=(100, 100), movements={"time_wait1": True, "time_wait2": True}),
        dict(name="level9_man", size=(100, 100),
             movements={"man_wait1": True, "man_wait2": True, "man1_win1": True, "man1_win2": True}),
        dict(name="level9_cat", size=(100, 100),
             movements={"cat_wait1": True, "cat_wait2": True, "cat1_win1": True, "cat1_win2": True}),
    ])
