"""Level 19 (stand-in art): pull "handle2" then "handle" before all three fish are done."""
from mwplace import placeholder_level


def build(t):
    placeholder_level(t, 19, [
        dict(name="level19", main=True, first="wait1", bones=["handle", "handle2"],
             at={"handle": (220, 60, 60, 60), "handle2": (220, -20, 60, 60)},
             boxes={"kuang1": (-220, -140, 100, 70), "kuang2": (-100, -140, 100, 70), "kuang3": (20, -140, 100, 70),
                    "kuang4": (200, -140, 100, 80), "wave": (0, -200, 640, 80), "bg_cloud": (0, 170, 640, 60)},
             movements={"wait1": True, "wait2": True, "win": False}),
        dict(name="level19_fish1", size=(100, 70), movements={"fish1_1": True, "fish1_2": False}),
        dict(name="level19_fish2", size=(100, 70), movements={"fish2_1": True, "fish2_2": False}),
        dict(name="level19_wave", size=(640, 80), movements={"wave": True}),
        dict(name="level19_cat", size=(100, 80), movements={"cat1": True, "cat2": True}),
        dict(name="level19_bird", size=(80, 50), bones=["bird_body"], at={"bird_body": (0, 0, 70, 40)},
             movements={"fly1": True, "fly2": False}),
    ])
