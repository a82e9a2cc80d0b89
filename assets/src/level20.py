"""Level 20 (stand-in art) and the ending "level_finish": tap "grass5"."""
from mwplace import placeholder_level


def build(t):
    grass = [dict(name="level20_grass%d" % n, size=(100, 80), bones=["grass%d" % n],
                  at={"grass%d" % n: (0, 0, 90, 70)},
                  movements={"grass%d_1" % n: False, "grass%d_2" % n: False}) for n in (1, 2, 3, 4)]
    placeholder_level(t, 20, [
        dict(name="level20", main=True, first="wait", bones=["grass5", "ufo1", "man1_body", "rocket"],
             at={"grass5": (250, -170, 90, 60), "ufo1": (-150, 160, 120, 60), "man1_body": (0, -40, 60, 120),
                 "rocket": (150, 60, 60, 120)},
             boxes={"kuang1": (-250, -170, 100, 80), "kuang2": (-130, -170, 100, 80), "kuang3": (-10, -170, 100, 80),
                    "kuang4": (110, -170, 100, 80), "kuang5": (-240, 60, 100, 100)},
             movements={"wait": True, "lose1": False, "lose2": False, "win": False}),
    ] + grass + [
        dict(name="level20_fan", size=(100, 100), movements={"wait": True}),
        dict(name="level_finish", main=True, first="wait3_1", boxes={"kuang1": (0, -60, 200, 200)},
             bones=["wheel"], at={"wheel": (0, -60, 180, 180)},
             movements={"wait3_1": False, "wait3_2": False}),
    ])
