"""Level 2 (being drawn)."""
from mwplace import placeholder_level


def build(t):
    placeholder_level(t, 2, [dict(name="level2_tmp", main=True)])
