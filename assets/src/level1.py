"""Level 1 (being drawn)."""
from mwplace import placeholder_level


def build(t):
    placeholder_level(t, 1, [dict(name="level1_tmp", main=True)])
