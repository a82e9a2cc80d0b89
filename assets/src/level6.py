"""Level 6 (stand-in art): tap the man's leg before the opening movement ends."""
from mwplace import placeholder_level


def build(t):
    placeholder_level(t, 6, [
        dict(name="level6", main=True, first="level6_wait", bones=["man_leg"],
             at={"man_leg": (0, -120, 50, 100)},
             boxes={"box_draw": (-200, -100, 120, 90), "box_window": (200, 100, 120, 100)},
             movements={"level6_wait": False, "level6_win": False, "level6_lose1": False, "level6_lose2": False}),
        dict(name="level6_draw", size=(120, 90), bones=["draw_close", "lvl6_open"],
             movements={"draw_close": False, "draw_open": False}),
        dict(name="level6_window", size=(120, 100), bones=["lvl6_window"],
             movements={"window_close": False, "window_open": False}),
        dict(name="level6_black", main=True, first="black_1", movements={"black_1": False}),
    ])
