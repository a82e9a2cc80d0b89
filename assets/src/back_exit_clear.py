"""Triple "back_exit_clear": the title screen "preload" and every dialog
(back, clear, exit, between_win, between_fail, tip, getcoin, finish).

Dialogs share one layout: a veil (the box the dialog is scaled by), a panel
no larger than 500 x 350 (so it stays on screen when stretched 1.2 x 1.3),
the content text, and the buttons. The first movement pops the panel and
buttons in inside the veil; the waiting movement loops.

The result dialogs are stretched to the visible area, so their veil is the
16:9 canvas (854 x 480) and they are round on a 16:9 screen. The closable
dialogs are stretched to 1.2 x 1.3 the visible area; their veil is 788 x 480,
which makes that stretch the same in x and y on a 16:9 screen.
"""
import languages
import mwart as art
import mwasset
from mwasset import has_cjk
from mwart import INK, WHITE, CREAM, YELLOW

# How far from the armature origin a part may reach and still be seen.
# The closable dialogs are stretched by visible size x 1.2 (x) and x 1.3 (y)
# over their veil; on every screen the visible area is then 788 / 1.2 / 2 =
# 328 points to each side and 480 / 1.3 / 2 = 184.6 up and down (the design
# height is fixed, the width follows the screen). The result dialogs are
# stretched to the visible area exactly. A few points are kept as margin.
CLOSABLE_LIMIT = (mwasset.CLOSABLE / 2.4 - 4, 180)
RESULT_LIMIT = (mwasset.WIDE / 2 - 6, 234)
TIP_PAPER = (440, 250)  # the paper of the tip board
# The box the tip text is fitted into, centred on the paper. The text is shrunk to half its height, so it is tall
# enough for three lines of the 38-point font at full size on a 16:9 screen (stretched 1.3).
TIP_AREA = (380, 206)
CLOSABLE = ("back", "clear", "exit", "tip", "getcoin", "finish")
RESULT = ("between_win", "between_fail")

from language_texts import TEXTS  # noqa: E402  (one column a language)

BUTTON_SIZE = {"start": (170, 64), "select": (170, 64), "more": (186, 54)}
# Text sizes of the "more" button (Chinese and other CJK text, the rest); the others follow the button's height.
BUTTON_TEXT = {"more": (28, 24)}
BUTTON_STYLE = {"ok": "green", "cancel": "red", "more": "blue", "restart": "orange", "next": "green",
                "main": "purple", "start": "green", "select": "orange"}


def make_frames(t):
    for bone, colour in BUTTON_STYLE.items():
        w, h = BUTTON_SIZE.get(bone, (130, 52))
        for lang, text in languages.columns(TEXTS[bone], bone):
            size = BUTTON_TEXT.get(bone, (None, None))[0 if has_cjk(text) else 1]
            t.frame(lang.frame(bone), w, h, art.button_face(text, w, h, colour, size=size))
    # "more" on the title is a round-cornered button like the others; the dialogs reuse it. It is wider than the
    # other small buttons so that "More games" keeps a legible size.
    for bone in ("back_content", "clear_content", "exit_content", "getcoin_content", "finish_content"):
        for lang, text in languages.columns(TEXTS[bone], bone):
            t.frame(lang.frame(bone), 400, 130, art.text_card(text, 400, 130, 32 if has_cjk(text) else 28))
    for bone, colour in (("complete", "#2f8f4a"), ("fail", "#b33a43")):
        def banner(text, colour=colour):
            def draw(c):
                c.polygon([(0, 10), (30, 10), (30, 70), (0, 70), (14, 40)], fill=colour)
                c.polygon([(400, 10), (370, 10), (370, 70), (400, 70), (386, 40)], fill=colour)
                c.rect(22, 0, 378, 62, fill=colour, outline=INK, width=3, radius=10)
                c.text(200, 31, text, 34, fill=WHITE, stroke=INK, stroke_width=2, max_width=330)
            return draw
        for lang, text in languages.columns(TEXTS[bone], bone):
            t.frame(lang.frame(bone), 400, 72, banner(text))
    art.veil(t)
    t.frame("panel", 480, 340, art.panel(480, 340))

    def star_draw(c):
        c.star(30, 31, 28, 12, YELLOW, outline="#b8860b", width=2.5)
    t.frame("star", 60, 60, star_draw)

    def coin_draw(c):
        c.circle(36, 36, 33, fill="#f4c430", outline="#a87b00", width=4)
        c.circle(36, 36, 24, outline="#d9a400", width=3)
        c.text(36, 37, "100", 20, fill="#8a5a00")
    t.frame("coin", 72, 72, coin_draw)

    def sad_draw(c):
        c.circle(36, 36, 33, fill="#9fc7ff", outline=INK, width=3)
        c.circle(25, 30, 4, fill=INK)
        c.circle(47, 30, 4, fill=INK)
        c.arc(36, 56, 14, 9, 200, 340, INK, 3)
        c.ellipse(22, 42, 3, 6, fill="#3a7bd5")
    t.frame("sad", 72, 72, sad_draw)

    def bulb_draw(c):
        c.circle(36, 30, 24, fill=YELLOW, outline="#b8860b", width=3)
        c.rect(26, 50, 46, 66, fill=art.GREY, outline=INK, width=2, radius=3)
        c.line([(30, 30), (36, 40), (42, 30)], "#b8860b", 2)
    t.frame("bulb", 72, 72, bulb_draw)

    def check_draw(c):
        c.rect(2, 3, 108, 44, fill="#2f8f4a", radius=17)
        c.rect(2, 1, 108, 40, fill="#5ccb77", outline="#2f8f4a", width=2, radius=17)
        c.line([(40, 21), (52, 32), (72, 10)], WHITE, 6)
    t.frame("tip_ok", 110, 46, check_draw)

    pw, ph = TIP_PAPER

    # A plain card held by two strips of tape. It has no ruled lines: the text is a label of the system font
    # centred on the dialog and shrunk to fit, so its lines fall at no fixed height that rules could match.
    def paper_draw(c):
        c.rect(2, 2, pw - 2, ph - 2, fill=art.PAPER, outline="#d8c8a0", width=3, radius=12)
        c.rect(12, 12, pw - 12, ph - 12, outline="#efe4c8", width=2, radius=8)
        for x in (40, pw - 40):
            c.polygon([(x - 26, 0), (x + 22, 4), (x + 26, 18), (x - 22, 14)], fill=(255, 236, 160, 200))
    t.frame("tip_paper", pw, ph, paper_draw)
    t.frame("panel_tip", 480, 350, art.panel(480, 350))


def dialog_armature(t, name):
    return t.armature(name, fullscreen=True, width=mwasset.CLOSABLE if name in CLOSABLE else mwasset.WIDE)


def dialog_base(t, a, panel="panel", panel_y=0):
    a.bone("veil", "veil", sx=a.width / art.VEIL[0], sy=mwasset.HEIGHT / art.VEIL[1], z=0)
    a.bone("panel", panel, y=panel_y, z=1)


def pop_in(m, bones, start=6, step=3, length=12):
    """Each bone grows from 0.2 to 1.1 and settles at 1, one after the other."""
    for i, b in enumerate(bones):
        f0 = start + i * step
        m.key(b, 0, s=0.2, op=0)
        m.key(b, f0, s=0.2, op=0, easing="out")
        m.key(b, f0 + length * 2 // 3, s=1.1, op=255)
        m.key(b, f0 + length)


def show_movement(a, name, buttons, extra=()):
    last = 6 + 3 * (len(buttons) + len(extra)) + 14
    m = a.movement(name, max(30, last), loop=False)
    m.key("veil", 0, op=0)
    m.key("veil", 10)
    m.key("panel", 0, s=0.3, op=0, easing="out")
    m.key("panel", 12, s=1.02, op=255)
    m.key("panel", 16)
    pop_in(m, list(extra) + list(buttons), start=8)
    return m


# The tip's text shows when its board has come in, so the board comes in fast: 11 frames at the dialogs' speed
# 0.4 are 0.46 s. The tick that closes the board shows only on the last frame, with the text: no one closes a
# paid tip that they have not seen.
TIP_SHOW_FRAMES = 11


def tip_show_movement(a):
    n = TIP_SHOW_FRAMES
    m = a.movement("tip_show", n, loop=False)
    m.key("veil", 0, op=0)
    m.key("veil", 4)
    m.key("panel", 0, s=0.3, op=0, easing="out")
    m.key("panel", 7, s=1.02, op=255)
    m.key("panel", 9)
    for i, b in enumerate(("tip_paper", "tip_content", "bulb")):
        m.key(b, 0, s=0.2, op=0)
        m.key(b, 1 + i, s=0.2, op=0, easing="out")
        m.key(b, 7 + i, s=1.08, op=255)
        m.key(b, n)
    m.key("ok", 0, op=0)
    m.key("ok", n - 1, op=0)
    m.key("ok", n)
    return m


def wait_movement(a, name, pulse, bob=()):
    m = a.movement(name, 80, loop=True, easing="inout")
    for b in pulse:
        m.key(b, 0)
        m.key(b, 40, s=1.06)
        m.key(b, 80)
    for b in bob:
        m.key(b, 0)
        m.key(b, 40, dy=6, dr=4)
        m.key(b, 80)
    return m


def confirm_dialog(t, name, content):
    a = dialog_armature(t, name)
    a.first = name + "_show"
    dialog_base(t, a)
    a.bone("icon", "sad" if name != "back" else "sad", x=-185, y=120, z=2, r=10)
    art.lang_bone(t, a, content, 400, 130, y=40, z=2)
    # the answer in one row, "more" on its own row under it
    art.lang_bone(t, a, "ok", 130, 52, x=-85, y=-62, z=3)
    art.lang_bone(t, a, "cancel", 130, 52, x=85, y=-62, z=3)
    art.lang_bone(t, a, "more", 186, 54, x=0, y=-128, z=3)
    show_movement(a, name + "_show", ["ok", "cancel", "more"], extra=[content, "icon"])
    wait_movement(a, name + "_wait", ["ok", "cancel"], bob=["icon"])


def build(t):
    t.blend = True  # translucent shapes are laid over the frame, never cut holes into it
    make_frames(t)

    # ------------------------------------------------------------ title screen
    def bg_draw(c):
        # The sky reaches well below the hills' tops, so no gap shows between them.
        c.vgradient(0, 0, 640, 400, "#6ec6f5", "#e2f5ff")
        c.circle(540, 80, 46, fill="#ffe27a")
        c.ellipse(160, 420, 300, 120, fill=art.GRASS)
        c.ellipse(520, 440, 260, 110, fill=art.GRASS2)
        c.rect(0, 400, 640, 480, fill=art.GRASS2)
        # a little house and a tree
        c.rect(70, 300, 170, 380, fill="#f5e1c0", outline=INK, width=3)
        c.polygon([(60, 302), (120, 250), (180, 302)], fill=art.RED, outline=INK, width=3)
        c.rect(108, 335, 132, 380, fill=art.BROWN, outline=INK, width=2)
        c.rect(560, 300, 576, 390, fill=art.BROWN, outline=INK, width=2)
        c.circle(568, 290, 40, fill="#4fa84a", outline=INK, width=3)
    def bg_sides(c):
        ox = art.side_offset(c)
        c.vgradient(0, 0, c.w, 400, "#6ec6f5", "#e2f5ff")
        c.ellipse(ox - 40, 430, 200, 100, fill=art.GRASS2)
        c.ellipse(ox + 160, 420, 300, 120, fill=art.GRASS)
        c.ellipse(ox + 520, 440, 260, 110, fill=art.GRASS2)
        c.ellipse(ox + 790, 425, 120, 80, fill=art.GRASS)
        c.rect(0, 400, c.w, 480, fill=art.GRASS2)
    t.wide_frame("preload_bg", bg_draw, sides=bg_sides)

    def cloud_draw(c):
        for cx, cy, r in ((30, 34, 20), (55, 24, 24), (80, 34, 20)):
            c.circle(cx, cy, r, fill=WHITE)
        c.rect(14, 34, 96, 54, fill=WHITE, radius=10)
    t.frame("cloud", 110, 60, cloud_draw)

    for lang, text in languages.columns(TEXTS["preload_title"], "preload_title"):
        t.frame(lang.frame("preload_title"), 440, 120, title_banner(text, cjk=has_cjk(text)))

    def contact_draw(c):
        c.circle(30, 30, 28, fill=art.BLUE, outline="#2f63b3", width=3)
        c.rect(14, 19, 46, 41, fill=WHITE, outline=INK, width=2, radius=3)
        c.line([(14, 20), (30, 32), (46, 20)], INK, 2)
    t.frame("preload_contact", 60, 60, contact_draw)
    t.frame("title_cat", 120, 100, art.draw_cat(120, 100, pose="sit"))

    p = t.armature("preload", fullscreen=True)
    p.first = "preload_wait"
    p.bone("background", "preload_bg", z=0)
    p.bone("cloud1", "cloud", x=-200, y=170, z=1)
    p.bone("cloud2", "cloud", x=150, y=190, z=1, sx=0.8, sy=0.8)
    art.lang_bone(t, p, "preload_title", 440, 120, y=120, z=3)
    art.lang_bone(t, p, "start", 170, 64, x=0, y=10, z=3)
    art.lang_bone(t, p, "select", 170, 64, x=0, y=-70, z=3)
    art.lang_bone(t, p, "more", 186, 54, x=0, y=-145, z=3)
    p.bone("preload_contact", "preload_contact", x=270, y=-195, z=3)
    p.bone("cat", "title_cat", x=-200, y=-150, z=2)
    m = p.movement("preload_wait", 120, loop=True, easing="inout")
    m.keys("preload_title", (0, {}), (60, {"dy": 8, "r": 2}), (120, {}))
    m.keys("start", (0, {}), (30, {"s": 1.08}), (60, {}), (120, {}))
    m.keys("select", (0, {}), (60, {}), (90, {"s": 1.06}), (120, {}))
    m.keys("cloud1", (0, {}), (60, {"dx": 60}), (120, {}))
    m.keys("cloud2", (0, {}), (60, {"dx": -50}), (120, {}))
    m.keys("cat", (0, {}), (30, {"dy": 12, "sy": 0.95}), (60, {}), (90, {"dy": 12}), (120, {}))
    m.keys("preload_contact", (0, {}), (60, {"r": -10}), (120, {}))

    # ------------------------------------------------------------ confirmations
    confirm_dialog(t, "back", "back_content")
    confirm_dialog(t, "clear", "clear_content")
    confirm_dialog(t, "exit", "exit_content")

    # ------------------------------------------------------------ result dialogs
    w = dialog_armature(t, "between_win")
    w.first = "win_show"
    dialog_base(t, w)
    art.lang_bone(t, w, "complete", 400, 72, y=150, z=3)
    for i, (sx, sy) in enumerate(((-110, 70), (0, 85), (110, 70))):
        w.bone("star%d" % (i + 1), "star", x=sx, y=sy, z=2, sx=1.4 if i == 1 else 1.1, sy=1.4 if i == 1 else 1.1)
    art.lang_bone(t, w, "restart", 130, 52, x=-150, y=-20, z=3)
    art.lang_bone(t, w, "main", 130, 52, x=0, y=-20, z=3)
    art.lang_bone(t, w, "next", 130, 52, x=150, y=-20, z=3)
    art.lang_bone(t, w, "more", 186, 54, x=0, y=-100, z=3)
    show_movement(w, "win_show", ["restart", "main", "next", "more"], extra=["complete", "star1", "star2", "star3"])
    m = wait_movement(w, "win_wait", ["next"])
    for i, b in enumerate(("star1", "star2", "star3")):
        bb = w.bones_by_name[b]
        m.key(b, 0, sx=bb.scaleX, sy=bb.scaleY)
        m.key(b, 20 + i * 10, r=20, sx=bb.scaleX * 1.12, sy=bb.scaleY * 1.12)
        m.key(b, 80, sx=bb.scaleX, sy=bb.scaleY)

    f = dialog_armature(t, "between_fail")
    f.first = "fail_show"
    dialog_base(t, f)
    art.lang_bone(t, f, "fail", 400, 72, y=150, z=3)
    f.bone("icon", "sad", y=70, z=2)
    # Two answers side by side in the middle (the pass dialog's row of three has "next" between them).
    art.lang_bone(t, f, "main", 130, 52, x=-80, y=-20, z=3)
    art.lang_bone(t, f, "restart", 130, 52, x=80, y=-20, z=3)
    art.lang_bone(t, f, "more", 186, 54, x=0, y=-100, z=3)
    show_movement(f, "fail_show", ["main", "restart", "more"], extra=["fail", "icon"])
    wait_movement(f, "fail_wait", ["restart"], bob=["icon"])

    # ------------------------------------------------------------ tip, coins, finish
    tp = dialog_armature(t, "tip")
    tp.first = "tip_show"
    dialog_base(t, tp, panel="panel_tip")
    tp.bone("bulb", "bulb", x=-212, y=128, z=3, r=-12)
    # The tip text is centred on the dialog, so the paper and the text area ("tip_content", an invisible box the
    # text is fitted into) are centred on the armature origin; the area keeps a margin to the paper's edges.
    tp.bone("tip_paper", "tip_paper", z=2)
    tp.box_bone("tip_content", 0, 0, TIP_AREA[0], TIP_AREA[1], z=2)
    tp.bone("ok", "tip_ok", y=-150, z=3)
    tip_show_movement(tp)
    wait_movement(tp, "tip_wait", ["ok"], bob=["bulb"])

    g = dialog_armature(t, "getcoin")
    g.first = "getcoin_show"
    dialog_base(t, g)
    g.bone("coin", "coin", x=0, y=125, z=3)
    art.lang_bone(t, g, "getcoin_content", 400, 130, y=30, z=2)
    art.lang_bone(t, g, "ok", 130, 52, x=-90, y=-100, z=3)
    art.lang_bone(t, g, "cancel", 130, 52, x=90, y=-100, z=3)
    show_movement(g, "getcoin_show", ["ok", "cancel"], extra=["getcoin_content", "coin"])
    m = wait_movement(g, "getcoin_wait", ["ok"])
    m.keys("coin", (0, {}), (20, {"sx": 0.15}), (40, {}), (80, {}))

    fi = dialog_armature(t, "finish")
    fi.first = "finish_show"
    dialog_base(t, fi)
    for i, (sx, sy) in enumerate(((-170, 130), (170, 130))):
        fi.bone("star%d" % (i + 1), "star", x=sx, y=sy, z=3)
    art.lang_bone(t, fi, "finish_content", 400, 130, y=50, z=2)
    art.lang_bone(t, fi, "ok", 130, 52, x=0, y=-100, z=3)
    show_movement(fi, "finish_show", ["ok"], extra=["finish_content", "star1", "star2"])
    m = wait_movement(fi, "finish_wait", ["ok"])
    m.keys("star1", (0, {}), (40, {"r": 180, "s": 1.2}), (80, {"r": 360}))
    m.keys("star2", (0, {}), (40, {"r": -180, "s": 1.2}), (80, {"r": -360}))

    check_on_screen(t)


def bone_boxes(a, movement, t):
    """Display boxes of every bone but the backdrop at time t of a movement, in armature space."""
    world = {}
    boxes = {}
    for b in a.bones:
        m = mwasset.affine(*(a.pose_value(b.name, k, movement, t) for k in ("x", "y", "rotation", "scaleX",
                                                                             "scaleY")))
        if b.parent:
            m = mwasset.mul(world[b.parent], m)
        world[b.name] = m
        disp = b.display
        for f, attrs in movement.tracks.get(b.name, ()):
            if f <= t and "display" in attrs:
                disp = attrs["display"]
        if b.name != "veil" and 0 <= disp < len(b.displays) and b.displays[disp][0] == "frame":
            w, h = a.triple.gen.frame_size(b.displays[disp][1])
            boxes[b.name] = mwasset.box_of(m, w, h)
    return boxes


def check_on_screen(t):
    """Every part of every dialog stays inside the screen, in every frame of every movement."""
    problems = []
    for a in t.armatures:
        if a.name not in CLOSABLE + RESULT:
            continue
        lx, ly = CLOSABLE_LIMIT if a.name in CLOSABLE else RESULT_LIMIT
        for m in a.movements:
            for f in range(m.frames + 1):
                for bone, (x0, y0, x1, y1) in bone_boxes(a, m, f).items():
                    if x0 < -lx or x1 > lx or y0 < -ly or y1 > ly:
                        problems.append("dialog %s, %s frame %d: bone %s reaches (%.1f, %.1f)-(%.1f, %.1f), "
                                        "beyond +-%d x +-%d" % (a.name, m.name, f, bone, x0, y0, x1, y1, lx, ly))
                        break
    tip = next(a for a in t.armatures if a.name == "tip")
    area, paper = tip.bone_box("tip_content"), tip.bone_box("tip_paper")
    if not (area[0] - paper[0] >= 20 and paper[2] - area[2] >= 20 and area[1] - paper[1] >= 16
            and paper[3] - area[3] >= 16):
        problems.append("tip: the text area %s is not well inside the paper %s" % (area, paper))
    if problems:
        raise mwasset.GenError("\n".join(problems[:20]))


def title_banner(text, cjk):
    def draw(c):
        c.rect(6, 14, 434, 116, fill=(0, 0, 0, 60), radius=30)
        c.rect(4, 4, 436, 106, fill="#ff7a59", outline=INK, width=4, radius=30)
        c.rect(20, 14, 420, 48, fill=(255, 255, 255, 70), radius=16)
        c.text(220, 56, text, 64 if cjk else 60, fill=YELLOW, stroke=INK, stroke_width=4, max_width=400)
    return draw
