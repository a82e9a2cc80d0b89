"""Building blocks of the asset generator: sprite frames drawn with Pillow,
armatures with bones and keyframed movements, atlas packing, and the writers
of the plist / xml files described in docs/armature-format.md.

Coordinates: armatures use design points with y up (origin at the centre of
the canvas for full-screen armatures: 854 x 480 for the scenes, which the game
stretches to the visible area, so they show undistorted on 16:9 screens; 640 x
480 for the prologue and the ending, which the game scales by visible size /
640 x 480). Frame drawing uses Pillow's
convention inside the frame: origin top-left, y down, in points.
"""
import math
import os

from PIL import Image, ImageDraw, ImageFont

SUPERSAMPLE = 3  # frames are drawn 3x larger and reduced, for smooth edges

FONT_LATIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
FONT_LATIN_REGULAR = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FONT_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
FONT_CJK_INDEX = 2  # the "SC" (simplified Chinese) face of the collection

_font_cache = {}


def font(size, cjk=False, regular=False):
    key = (size, cjk, regular)
    if key not in _font_cache:
        if cjk:
            _font_cache[key] = ImageFont.truetype(FONT_CJK, size, index=FONT_CJK_INDEX)
        else:
            _font_cache[key] = ImageFont.truetype(FONT_LATIN_REGULAR if regular else FONT_LATIN, size)
    return _font_cache[key]


def has_cjk(text):
    return any(ord(ch) > 0x2e7f for ch in text)


class GenError(Exception):
    pass


# An artist's own pictures: assets/src/drop-in/<full frame name> (for example
# "drop-in/level1_parts-car.png") replaces the generated frame of that name. It
# must be an RGBA-convertible PNG of exactly the generated frame's size, since
# bones, boxes and the code's placements are laid out for that size.
# MIRTHWICK_DROP_IN names another folder (the tests use it).
DROP_IN = os.environ.get("MIRTHWICK_DROP_IN") or os.path.join(
    os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "src", "drop-in")


def drop_in_image(full, size):
    path = os.path.join(DROP_IN, full)
    if not os.path.isfile(path):
        return None
    try:
        img = Image.open(path).convert("RGBA")
    except OSError as e:
        raise GenError("%s: not a readable picture (%s)" % (path, e))
    if img.size != tuple(size):
        raise GenError("%s: is %d x %d, the frame it replaces is %d x %d" % (path, img.size[0], img.size[1],
                                                                        size[0], size[1]))
    return img


# --------------------------------------------------------------------------
# Drawing
# --------------------------------------------------------------------------

def _rgba(color):
    if color is None:
        return None
    if isinstance(color, tuple):
        return color if len(color) == 4 else color + (255,)
    c = color.lstrip("#")
    if len(c) == 6:
        return (int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16), 255)
    if len(c) == 8:
        return (int(c[0:2], 16), int(c[2:4], 16), int(c[4:6], 16), int(c[6:8], 16))
    raise GenError("bad colour %r" % (color,))


class Canvas:
    """A frame being drawn: coordinates in points, origin top-left, y down.

    By default a shape replaces the pixels under it, alpha included, so a translucent colour drawn over opaque
    ones leaves a see-through patch. With blend=True a shape in a translucent colour is laid over what is
    already drawn instead (source-over), as a painter would expect."""

    def __init__(self, w, h, blend=False):
        self.w, self.h = w, h
        self.blend = blend
        s = SUPERSAMPLE
        self.img = Image.new("RGBA", (w * s, h * s), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)

    def _over(self, colours, paint):
        """Runs paint() on this canvas, or, when blending and a colour is translucent, on a clear layer that is
        then laid over the canvas."""
        if not self.blend or all(c is None or _rgba(c)[3] == 255 for c in colours):
            paint()
            return
        base, base_d = self.img, self.d
        self.img = Image.new("RGBA", base.size, (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.img)
        try:
            paint()
        finally:
            layer = self.img
            self.img, self.d = base, base_d
            self.img.alpha_composite(layer)
            self.d = ImageDraw.Draw(self.img)

    def _p(self, pts):
        s = SUPERSAMPLE
        return [(x * s, y * s) for (x, y) in pts]

    def _box(self, x0, y0, x1, y1):
        s = SUPERSAMPLE
        return [min(x0, x1) * s, min(y0, y1) * s, max(x0, x1) * s, max(y0, y1) * s]

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=2, radius=0):
        self._over((fill, outline), lambda: self._rect(x0, y0, x1, y1, fill, outline, width, radius))

    def _rect(self, x0, y0, x1, y1, fill, outline, width, radius):
        s = SUPERSAMPLE
        box = self._box(x0, y0, x1, y1)
        if radius > 0:
            self.d.rounded_rectangle(box, radius=radius * s, fill=_rgba(fill), outline=_rgba(outline),
                                     width=int(width * s) if outline else 0)
        else:
            self.d.rectangle(box, fill=_rgba(fill), outline=_rgba(outline), width=int(width * s) if outline else 0)

    def ellipse(self, cx, cy, rx, ry, fill=None, outline=None, width=2):
        self._over((fill, outline), lambda: self._ellipse(cx, cy, rx, ry, fill, outline, width))

    def _ellipse(self, cx, cy, rx, ry, fill, outline, width):
        s = SUPERSAMPLE
        self.d.ellipse(self._box(cx - rx, cy - ry, cx + rx, cy + ry), fill=_rgba(fill), outline=_rgba(outline),
                       width=int(width * s) if outline else 0)

    def circle(self, cx, cy, r, fill=None, outline=None, width=2):
        self.ellipse(cx, cy, r, r, fill, outline, width)

    def polygon(self, pts, fill=None, outline=None, width=2):
        self._over((fill,), lambda: self.d.polygon(self._p(pts), fill=_rgba(fill)))
        if outline:
            self.line(list(pts) + [pts[0]], outline, width)

    def line(self, pts, fill, width=2, round_caps=True):
        self._over((fill,), lambda: self._line(pts, fill, width, round_caps))

    def _line(self, pts, fill, width, round_caps):
        s = SUPERSAMPLE
        self.d.line(self._p(pts), fill=_rgba(fill), width=int(width * s), joint="curve")
        if round_caps:
            r = width / 2.0
            for (x, y) in (pts[0], pts[-1]):
                self._ellipse(x, y, r, r, fill, None, 2)

    def arc(self, cx, cy, rx, ry, start, end, fill, width=2):
        """Arc in degrees, Pillow convention (0 = east, clockwise on screen)."""
        self._over((fill,), lambda: self._arc(cx, cy, rx, ry, start, end, fill, width))

    def _arc(self, cx, cy, rx, ry, start, end, fill, width):
        s = SUPERSAMPLE
        self.d.arc(self._box(cx - rx, cy - ry, cx + rx, cy + ry), start, end, fill=_rgba(fill), width=int(width * s))

    def text(self, cx, cy, text, size, fill="#000000", stroke=None, stroke_width=0, cjk=None, regular=False,
             max_width=None):
        """Text centred on (cx, cy); shrinks to max_width when given. Picks the CJK font for Chinese."""
        if cjk is None:
            cjk = has_cjk(text)
        s = SUPERSAMPLE
        size_px = size
        while True:
            f = font(int(size_px * s), cjk, regular)
            left, top, right, bottom = self.d.multiline_textbbox((0, 0), text, font=f, anchor="la", align="center",
                                                                 stroke_width=int(stroke_width * s))
            tw = (right - left) / s
            if max_width is None or tw <= max_width or size_px <= 8:
                break
            size_px = max(8, size_px * max_width / tw * 0.98)
        self._over((fill, stroke), lambda: self.d.multiline_text(
            (cx * s, cy * s), text, font=f, fill=_rgba(fill), anchor="mm", align="center",
            stroke_width=int(stroke_width * s), stroke_fill=_rgba(stroke)))

    def vgradient(self, x0, y0, x1, y1, top, bottom):
        t, b = _rgba(top), _rgba(bottom)
        n = max(1, int(y1 - y0))
        for i in range(n):
            u = i / float(max(1, n - 1))
            col = tuple(int(round(t[k] + (b[k] - t[k]) * u)) for k in range(4))
            self.rect(x0, y0 + i, x1, y0 + i + 1, fill=col)

    def star(self, cx, cy, r_out, r_in, fill, outline=None, width=2, points=5, rotation=-90):
        pts = []
        for i in range(points * 2):
            r = r_out if i % 2 == 0 else r_in
            a = math.radians(rotation + i * 180.0 / points)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.polygon(pts, fill, outline, width)

    def finish(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


# --------------------------------------------------------------------------
# Affine maths (y up, rotation counter-clockwise in degrees)
# --------------------------------------------------------------------------

def affine(x=0.0, y=0.0, rotation=0.0, sx=1.0, sy=1.0):
    r = math.radians(rotation)
    c, s = math.cos(r), math.sin(r)
    return (c * sx, s * sx, -s * sy, c * sy, x, y)  # a b c d tx ty: x' = a x + c y + tx


def mul(m, n):
    a, b, c, d, tx, ty = m
    a2, b2, c2, d2, tx2, ty2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2,
            a * tx2 + c * ty2 + tx, b * tx2 + d * ty2 + ty)


def apply(m, x, y):
    a, b, c, d, tx, ty = m
    return (a * x + c * y + tx, b * x + d * y + ty)


def box_of(m, w, h):
    pts = [apply(m, px, py) for px, py in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2))]
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return (min(xs), min(ys), max(xs), max(ys))


def union(a, b):
    if a is None:
        return b
    if b is None:
        return a
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


# --------------------------------------------------------------------------
# Armatures
# --------------------------------------------------------------------------

ATTR_ALIASES = {"r": "rotation", "rot": "rotation", "sx": "scaleX", "sy": "scaleY", "op": "opacity", "d": "display"}
KEY_ATTRS = ("x", "y", "rotation", "scaleX", "scaleY", "opacity", "display", "easing")
EASING = {"linear": 0, "in": 1, "out": 2, "inout": 3, 0: 0, 1: 1, 2: 2, 3: 3}


class Bone:
    def __init__(self, name, parent, x, y, rotation, sx, sy, opacity, z, displays, display):
        self.name, self.parent = name, parent
        self.x, self.y, self.rotation, self.scaleX, self.scaleY = x, y, rotation, sx, sy
        self.opacity, self.z = opacity, z
        self.displays = displays  # list of ("frame", name) / ("armature", name, movement)
        self.display = display

    def rest(self, attr):
        return getattr(self, attr)


class Movement:
    def __init__(self, armature, name, frames, loop, blend, easing):
        self.armature = armature
        self.name, self.frames, self.loop, self.blend = name, frames, loop, blend
        self.easing = EASING[easing]
        self.tracks = {}  # bone -> list of (frame, attrs)
        self.order = []

    def key(self, bone, frame, **attrs):
        """A key: the bone's absolute local values at `frame`; dx/dy/dr are offsets from the rest values;
        omitted values are the rest values."""
        b = self.armature.bones_by_name.get(bone)
        if b is None:
            raise GenError("movement %s of %s: no bone %r" % (self.name, self.armature.name, bone))
        out = {}
        for k, v in attrs.items():
            if k == "dx":
                out["x"] = b.x + v
            elif k == "dy":
                out["y"] = b.y + v
            elif k == "dr":
                out["rotation"] = b.rotation + v
            elif k == "s":
                out["scaleX"] = b.scaleX * v
                out["scaleY"] = b.scaleY * v
            else:
                k = ATTR_ALIASES.get(k, k)
                if k not in KEY_ATTRS:
                    raise GenError("movement %s: unknown key attribute %r" % (self.name, k))
                if k == "easing":
                    v = EASING[v]
                out[k] = v
        if not (0 <= frame <= self.frames):
            raise GenError("movement %s of %s: key frame %d outside 0..%d" % (self.name, self.armature.name, frame,
                                                                              self.frames))
        if "display" in out and not (-1 <= out["display"] < len(b.displays)):
            raise GenError("movement %s: display %d of bone %s out of range" % (self.name, out["display"], bone))
        if bone not in self.tracks:
            self.tracks[bone] = []
            self.order.append(bone)
        t = self.tracks[bone]
        if t and t[-1][0] >= frame:
            raise GenError("movement %s, bone %s: key frames must ascend (%d after %d)" % (self.name, bone, frame,
                                                                                         t[-1][0]))
        t.append((frame, out))
        return self

    def keys(self, bone, *frames_attrs):
        """keys(bone, (frame, {attrs}), ...)"""
        for frame, attrs in frames_attrs:
            self.key(bone, frame, **attrs)
        return self

    def hold(self, bone, frame, **attrs):
        return self.key(bone, frame, **attrs)


# Canvas widths of full-screen armatures (the height is always 480).
WIDE = 854      # the scenes and the result dialogs: 16:9, stretched to the visible area
FIXED = 640     # the prologue and the ending: scaled by visible size / 640 x 480
CLOSABLE = 788  # the closable dialogs, stretched to 1.2 x 1.3 the visible area: round at 16:9
HEIGHT = 480
# Horizontal scale the 640-wide armatures are shown at on a 16:9 screen; their parts are drawn squeezed by its
# inverse so that they look right there.
FIXED_STRETCH = WIDE / float(FIXED)


class Armature:
    def __init__(self, triple, name, fullscreen, width):
        self.triple = triple
        self.name = name
        self.fullscreen = fullscreen
        self.width = width
        self.bones = []
        self.bones_by_name = {}
        self.movements = []

    def bone(self, name, frame=None, parent="", x=0, y=0, r=0, sx=1, sy=1, opacity=255, z=0, display=None,
             child=None, child_movement=None, frames=None):
        if name in self.bones_by_name:
            raise GenError("armature %s: duplicate bone %r" % (self.name, name))
        if parent and parent not in self.bones_by_name:
            raise GenError("armature %s: bone %s names parent %r before it exists" % (self.name, name, parent))
        displays = []
        for f in ([frame] if frame else []) + list(frames or []):
            displays.append(("frame", self.triple.frame_name(f)))
        if child:
            displays.append(("armature", child, child_movement))
        if display is None:
            display = 0 if displays else -1
        b = Bone(name, parent, x, y, r, sx, sy, opacity, z, displays, display)
        self.bones.append(b)
        self.bones_by_name[name] = b
        return b

    def box_bone(self, name, x, y, w, h, parent="", z=0):
        """A placeholder / invisible tap target: a transparent frame scaled to w x h."""
        self.triple.ensure_blank()
        return self.bone(name, "blank", parent=parent, x=x, y=y, sx=w / float(BLANK), sy=h / float(BLANK), z=z)

    def movement(self, name, frames, loop, blend=0, easing="linear"):
        if any(m.name == name for m in self.movements):
            raise GenError("armature %s: duplicate movement %r" % (self.name, name))
        m = Movement(self, name, frames, 1 if loop else 0, blend, easing)
        self.movements.append(m)
        return m

    # ---- geometry for the generator's own checks ----
    def pose_value(self, bone, attr, movement, t):
        b = self.bones_by_name[bone]
        if movement is None or bone not in movement.tracks:
            return b.rest(attr)
        keys = movement.tracks[bone]

        def val(k):
            return k[1].get(attr, b.rest(attr))
        if t <= keys[0][0]:
            return val(keys[0])
        for k0, k1 in zip(keys, keys[1:]):
            if k0[0] <= t <= k1[0]:
                u = (t - k0[0]) / float(k1[0] - k0[0])
                return val(k0) + (val(k1) - val(k0)) * u
        return val(keys[-1])

    def box(self, movement=None, t=0):
        world = {}
        result = None
        for b in self.bones:
            m = affine(*(self.pose_value(b.name, a, movement, t) for a in ("x", "y", "rotation", "scaleX",
                                                                           "scaleY")))
            if b.parent:
                m = mul(world[b.parent], m)
            world[b.name] = m
            disp = b.display
            if movement is not None and b.name in movement.tracks:
                for f, attrs in movement.tracks[b.name]:
                    if f <= t and "display" in attrs:
                        disp = attrs["display"]
            if 0 <= disp < len(b.displays) and b.displays[disp][0] == "frame":
                w, h = self.triple.gen.frame_size(b.displays[disp][1])
                result = union(result, box_of(m, w, h))
        return result

    def bone_box(self, name):
        world = {}
        for b in self.bones:
            m = affine(b.x, b.y, b.rotation, b.scaleX, b.scaleY)
            if b.parent:
                m = mul(world[b.parent], m)
            world[b.name] = m
            if b.name == name:
                w, h = self.triple.gen.frame_size(b.displays[b.display][1])
                return box_of(m, w, h)
        raise GenError("no bone %s" % name)


BLANK = 8  # size of the transparent frame used for placeholder boxes


class Triple:
    def __init__(self, gen, name):
        self.gen = gen
        self.name = name
        self.frames = {}  # full frame name -> PIL image
        self.armatures = []
        self.blend = False  # a source sets it to have its frames drawn with blending (see Canvas)

    def frame_name(self, short):
        if "_parts-" in short:
            return short
        if short.endswith(".png"):
            return "%s_parts-%s" % (self.name, short)
        return "%s_parts-%s.png" % (self.name, short)

    def frame(self, short, w, h, draw):
        """Draws a sprite frame w x h points with draw(canvas); returns its short name. The canvas blends
        translucent shapes when the triple's `blend` is set (see Canvas). An artist's picture of the same size
        in the drop-in folder replaces the drawing (see drop_in_image). A full-screen frame is a background and
        always blends (see _draw)."""
        w, h = int(round(w)), int(round(h))
        return self._add(short, self._draw(w, h, draw))

    def wide_frame(self, short, draw, width=WIDE, height=HEIGHT, inner=FIXED, sides=None):
        """A background `width` points wide from a drawing made for `inner` points: the drawing sits in the
        middle and each side is continued by a mirror image of the strip next to it, so skies, floors, roads
        and wallpapers run on without a seam. The parts that matter stay in the middle, where every screen
        shows them. `sides`, when given, draws the whole `width` box itself (its own coordinates, the middle
        drawing's x shifted by (width - inner) / 2) with what runs across the picture (sky, walls, floor), and
        the sides show that instead, so no object near an edge is doubled or shown mirrored."""
        return self._add(short, self.wide_image(draw, width, height, inner, sides))

    def wide_image(self, draw, width=WIDE, height=HEIGHT, inner=FIXED, sides=None):
        """The picture wide_frame packages, without packaging it (for a frame made from it, such as a
        squeezed one)."""
        middle = self._draw(inner, height, draw)
        side = (width - inner) // 2
        if sides:
            img = self._draw(width, height, sides)
        else:
            right = width - inner - side
            img = Image.new("RGBA", (width, height), (0, 0, 0, 0))
            img.paste(middle.crop((0, 0, side, height)).transpose(Image.FLIP_LEFT_RIGHT), (0, 0))
            img.paste(middle.crop((inner - right, 0, inner, height)).transpose(Image.FLIP_LEFT_RIGHT),
                      (side + inner, 0))
        img.paste(middle, (side, 0))
        return img

    def _draw(self, w, h, draw):
        """The frame drawn on a canvas. A full-screen one (FIXED x HEIGHT or more: a background) always blends,
        so that translucent touches such as stars laid on the sky leave it fully opaque: the game draws an
        opaque frame without blending, a full-screen quad with a single see-through pixel is blended whole."""
        c = Canvas(w, h, blend=self.blend or (w >= FIXED and h >= HEIGHT))
        draw(c)
        return c.finish()

    def squeezed_frame(self, short, source, width=FIXED):
        """A copy of `source` (a frame's short name, or a picture from wide_image) scaled to `width` points
        wide at the same height: the background of an armature that the game shows stretched by FIXED_STRETCH
        on a 16:9 screen, which undoes the squeeze."""
        img = source if isinstance(source, Image.Image) else self.gen.all_frames[self.frame_name(source)]
        return self._add(short, img.resize((int(width), img.size[1]), Image.LANCZOS))

    def _add(self, short, img):
        full = self.frame_name(short)
        if full in self.frames or full in self.gen.all_frames:
            raise GenError("duplicate sprite frame %s" % full)
        img = drop_in_image(full, img.size) or img
        self.frames[full] = img
        self.gen.all_frames[full] = img
        return short

    def ensure_blank(self):
        full = self.frame_name("blank")
        if full not in self.frames:
            self.frames[full] = Image.new("RGBA", (BLANK, BLANK), (0, 0, 0, 0))
            self.gen.all_frames[full] = self.frames[full]

    def armature(self, name, fullscreen=False, width=WIDE):
        """A full-screen armature has its rest box exactly width x 480 around its origin (checked)."""
        if name in self.gen.all_armatures:
            raise GenError("duplicate armature %s" % name)
        a = Armature(self, name, fullscreen, width)
        self.armatures.append(a)
        self.gen.all_armatures[name] = a
        return a


# --------------------------------------------------------------------------
# Output
# --------------------------------------------------------------------------

def num(v):
    if isinstance(v, int):
        return str(v)
    s = "%.4f" % v
    s = s.rstrip("0").rstrip(".")
    if s in ("-0", ""):
        s = "0"
    return s


def xml_escape(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def pack(frames, pad=2, max_width=1024):
    """Shelf packing, tallest first. Returns (width, height, {name: (x, y, w, h)})."""
    items = sorted(frames.items(), key=lambda kv: (-kv[1].size[1], -kv[1].size[0], kv[0]))
    widest = max([img.size[0] for _, img in items] + [1])
    width = max_width
    while width < widest + 2 * pad:
        width *= 2
    x, y, shelf_h = pad, pad, 0
    rects = {}
    for name, img in items:
        w, h = img.size
        if x + w + pad > width:
            x = pad
            y += shelf_h + pad
            shelf_h = 0
        rects[name] = (x, y, w, h)
        x += w + pad
        shelf_h = max(shelf_h, h)
    height = y + shelf_h + pad
    height = (height + 3) // 4 * 4
    return width, height, rects


def write_triple(triple, outdir):
    width, height, rects = pack(triple.frames)
    atlas = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for name, (x, y, w, h) in rects.items():
        atlas.paste(triple.frames[name], (x, y))
    atlas.save(os.path.join(outdir, triple.name + ".png"), optimize=False, compress_level=9)

    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>', '  <key>frames</key>', '  <dict>']
    for name in sorted(rects):
        x, y, w, h = rects[name]
        out.append('    <key>%s</key>' % xml_escape(name))
        out.append('    <dict>')
        for k, v in (("x", x), ("y", y), ("width", w), ("height", h), ("offsetX", 0), ("offsetY", 0),
                     ("originalWidth", w), ("originalHeight", h)):
            out.append('      <key>%s</key><integer>%d</integer>' % (k, v))
        out.append('    </dict>')
    out += ['  </dict>', '  <key>metadata</key>', '  <dict>',
            '    <key>image</key><string>%s.png</string>' % triple.name,
            '    <key>width</key><integer>%d</integer>' % width,
            '    <key>height</key><integer>%d</integer>' % height,
            '  </dict>', '</dict>', '</plist>', '']
    with open(os.path.join(outdir, triple.name + ".plist"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out))

    x = ['<?xml version="1.0" encoding="UTF-8"?>', '<armatures version="1">']
    for a in triple.armatures:
        x.append('  <armature name="%s">' % xml_escape(a.name))
        for b in a.bones:
            x.append('    <bone name="%s" parent="%s" z="%d" x="%s" y="%s" rotation="%s" scaleX="%s" scaleY="%s" '
                     'opacity="%d" display="%d">' % (xml_escape(b.name), xml_escape(b.parent), b.z, num(b.x),
                                                     num(b.y), num(b.rotation), num(b.scaleX), num(b.scaleY),
                                                     b.opacity, b.display))
            for d in b.displays:
                if d[0] == "frame":
                    x.append('      <display frame="%s"/>' % xml_escape(d[1]))
                elif d[2]:
                    x.append('      <display armature="%s" movement="%s"/>' % (xml_escape(d[1]), xml_escape(d[2])))
                else:
                    x.append('      <display armature="%s"/>' % xml_escape(d[1]))
            x.append('    </bone>')
        for m in a.movements:
            x.append('    <movement name="%s" frames="%d" loop="%d" blendIn="%d" easing="%d">' % (
                xml_escape(m.name), m.frames, m.loop, m.blend, m.easing))
            for bone in m.order:
                x.append('      <track bone="%s">' % xml_escape(bone))
                for frame, attrs in m.tracks[bone]:
                    parts = ['frame="%d"' % frame]
                    for k in KEY_ATTRS:
                        if k in attrs:
                            v = attrs[k]
                            if k in ("opacity", "display", "easing"):
                                parts.append('%s="%d"' % (k, int(round(v))))
                            else:
                                parts.append('%s="%s"' % (k, num(v)))
                    x.append('        <key %s/>' % " ".join(parts))
                x.append('      </track>')
            x.append('    </movement>')
        x.append('  </armature>')
    x.append('</armatures>')
    x.append('')
    with open(os.path.join(outdir, triple.name + ".xml"), "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(x))


def write_plist_dict(path, mapping):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', '<dict>']
    for k in sorted(mapping):
        out.append('  <key>%s</key>' % xml_escape(k))
        out.append('  <string>%s</string>' % xml_escape(mapping[k]))
    out += ['</dict>', '</plist>', '']
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out))


class Generator:
    def __init__(self):
        self.all_frames = {}
        self.all_armatures = {}
        self.triples = []

    def triple(self, name):
        t = Triple(self, name)
        self.triples.append(t)
        return t

    def frame_size(self, full):
        img = self.all_frames.get(full)
        if img is None:
            raise GenError("unknown sprite frame %s" % full)
        return img.size

    def check(self):
        """Geometric rules the game relies on (see docs/armature-format.md section 3)."""
        problems = []
        for a in self.all_armatures.values():
            for b in a.bones:
                for d in b.displays:
                    if d[0] == "frame" and d[1] not in self.all_frames:
                        problems.append("armature %s bone %s: unknown frame %s" % (a.name, b.name, d[1]))
                    if d[0] == "armature" and d[1] not in self.all_armatures:
                        problems.append("armature %s bone %s: unknown child armature %s" % (a.name, b.name, d[1]))
            if problems:
                continue
            if a.fullscreen:
                box = a.box()
                want = (-a.width / 2.0, -HEIGHT / 2.0, a.width / 2.0, HEIGHT / 2.0)
                if box is None or any(abs(p - q) > 0.01 for p, q in zip(box, want)):
                    problems.append("armature %s: rest box %s is not its %d x %d canvas" % (a.name, box, a.width,
                                                                                          HEIGHT))
                first = next((m for m in a.movements if m.name == getattr(a, "first", None)), None)
                if first is not None:
                    box0 = a.box(first, 0)
                    if any(abs(p - q) > 0.01 for p, q in zip(box0, want)):
                        problems.append("armature %s: first movement %s starts outside the design box %s" % (
                            a.name, first.name, box0))
        if problems:
            raise GenError("\n".join(problems))
