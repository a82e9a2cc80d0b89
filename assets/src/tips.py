"""The tip no single level owns, in Chinese and English: levels 16 to 20
share the key "level16", so its text is one general hint that gives none of
the five away. Every other tip is the `TIPS_EN` / `TIPS_ZH` of the source
that shows it (the ending's "level17" is in level20.py, with the ending).

The tip dialog shows a tip in a 38-point system font, shrunk to fit its
paper, so each tip is at most three short lines; on a 16:9 screen two lines
of up to about 490 points show at full size.
"""

TIPS_EN = {
    "level16": "Look closely.\nTry everything!",
}

TIPS_ZH = {
    "level16": "仔细看看，\n每样都试一试！",
}
