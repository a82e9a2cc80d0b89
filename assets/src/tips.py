"""The tip no single level owns, in Chinese and English: levels 16 to 20
share the key "level16", so its text is one hint that helps in all five: in
each, the way out is a small thing beside the big one (the finishing tape to
drag, the rocket, the star, the crane's two handles, lower first, the hidden tuft of grass). Every other tip is the `TIPS_EN` / `TIPS_ZH` of the source
that shows it (the ending's "level17" is in level20.py, with the ending).

The tip dialog shows a tip in a 38-point system font, shrunk to fit its
paper, so each tip is at most three short lines; on a 16:9 screen two lines
of up to about 490 points show at full size.
"""

TIPS_EN = {
    "level16": "Look past the big thing: a tape\nto drag, a rocket, a star, two\nhandles (lower first), hidden grass.",
}

TIPS_ZH = {
    "level16": "别只盯着大东西：可拖的彩带、\n火箭、星星、两个把手（先下后上）、\n藏起来的草。",
}
