"""Level 15 (stand-in art): start the rise, tap the door during its second stage."""
from mwplace import placeholder_level


def build(t):
    placeholder_level(t, 15, [
        dict(name="level15", main=True, first="wait1", bones=["door"],
             at={"door": (200, -80, 90, 160)},
             boxes={"kuang": (-120, -60, 120, 160)},
             movements={"wait1": True, "melt": True, "lose": False, "win": False}),
        dict(name="level15_temp", size=(120, 160), movements={"rise1": False, "rise2": False, "rise3": False}),
    ])
