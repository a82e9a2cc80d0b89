"""The game's languages, read from assets/src/languages.txt (the game's build reads the same file): their
codes, the suffix of each language's bone frames and the name of its tip button, in the order of a language
bone's displays. Every text the art draws in each language is a column of assets/src/language_texts.py, in
this order; each language's tips are the TIPS_<CODE> of the sources."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
FILE = os.path.join(os.path.dirname(HERE), "src", "languages.txt")
# The language of every device language the game does not have; its display is the one a description shows
# before the game picks one.
FALLBACK = "en"


class Language:
    def __init__(self, code, suffix, tip_button):
        self.code, self.suffix, self.tip_button = code, suffix, tip_button

    def frame(self, bone):
        """The sprite frame of this language's display of a language bone."""
        return bone + self.suffix + ".png"

    @property
    def tip_file(self):
        return "info_%s.plist" % self.code

    @property
    def tips(self):
        """The name of the dict of this language's tips in a source."""
        return "TIPS_" + self.code.upper()


def read(path=FILE):
    out = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if not line.strip() or line.startswith("#"):
                continue
            words = line.split()
            if len(words) != 3:
                raise ValueError("%s:%d: wants a code, a frame suffix and a tip button" % (path, number))
            code, suffix, tip_button = words
            out.append(Language(code, "" if suffix == "-" else suffix, tip_button))
    return out


LANGUAGES = read()
FALLBACK_DISPLAY = [lang.code for lang in LANGUAGES].index(FALLBACK)


def columns(texts, what):
    """[(language, text)] of a row of texts in language order; a row without a text for each language
    stops the run, naming it."""
    if len(texts) != len(LANGUAGES):
        raise ValueError("%s has %d texts for %d languages (%s)" % (
            what, len(texts), len(LANGUAGES), ", ".join(lang.code for lang in LANGUAGES)))
    return list(zip(LANGUAGES, texts))
