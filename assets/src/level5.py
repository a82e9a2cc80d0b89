"""Level 5 (stand-in art): two switches set the pace; tap the man or the bag with both on."""
from mwplace import placeholder_level


def build(t):
    placeholder_level(t, 5, [
        dict(name="level5", main=True, first="wait1", bones=["level5_manbody", "level5_bagclose"],
             at={"level5_manbody": (-80, -40, 80, 160), "level5_bagclose": (80, -100, 90, 70)},
             boxes={"block1": (-240, 120, 80, 60), "block2": (-140, 120, 80, 60), "block3": (220, -140, 100, 80)},
             movements={"wait1": True, "wait2": True, "wait3": True, "win": False, "lose": False}),
        dict(name="level5_btn", size=(80, 60), movements={"btn1": False, "btn2": False}),
        dict(name="level5_cat", size=(100, 80), movements={"cat1": False, "cat2": False}),
    ])
