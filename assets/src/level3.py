"""Level 3 (being drawn)."""
from mwplace import placeholder_level


def build(t):
    placeholder_level(t, 3, [dict(name="level3_tmp", main=True)])
