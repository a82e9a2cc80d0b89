"""The bitmap font "font1.fnt" (BMFont text format) with its page "font1.png":
the digits, the colon and a space, bold yellow with a dark outline."""
import os

from PIL import Image, ImageDraw, ImageFont

import mwasset

CHARS = "0123456789: "
SIZE = 56
STROKE = 4


def write(outdir):
    f = ImageFont.truetype(mwasset.FONT_LATIN, SIZE)
    ascent, descent = f.getmetrics()
    line_h = ascent + descent + 2 * STROKE
    cells = []
    x = 2
    for ch in CHARS:
        left, top, right, bottom = f.getbbox(ch, stroke_width=STROKE)
        adv = int(round(f.getlength(ch))) + STROKE
        w = max(1, right - left)
        cells.append((ch, x, left, w, adv))
        x += w + 4
    page_w = 1
    while page_w < x:
        page_w *= 2
    page_h = 1
    while page_h < line_h + 4:
        page_h *= 2
    page = Image.new("RGBA", (page_w, page_h), (0, 0, 0, 0))
    d = ImageDraw.Draw(page)
    lines = []
    for ch, cx, left, w, adv in cells:
        if ch != " ":
            d.text((cx - left, 2 + STROKE), ch, font=f, fill=(255, 214, 64, 255), stroke_width=STROKE,
                   stroke_fill=(60, 34, 20, 255))
        lines.append("char id=%d x=%d y=0 width=%d height=%d xoffset=%d yoffset=0 xadvance=%d page=0 chnl=15"
                     % (ord(ch), cx, w, line_h + 4, left, adv))
    page.save(os.path.join(outdir, "font1.png"), optimize=False, compress_level=9)
    out = ['info face="font1" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
           'padding=0,0,0,0 spacing=4,0' % SIZE,
           "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (line_h + 4, ascent + 2 + STROKE,
                                                                               page_w, page_h),
           'page id=0 file="font1.png"',
           "chars count=%d" % len(CHARS)] + lines
    with open(os.path.join(outdir, "font1.fnt"), "w", encoding="utf-8", newline="\n") as fh:
        fh.write("\n".join(out) + "\n")
