"""The binaural monitor's editor (326 x 190): a top view of the listener's head that turns
with the yaw, knobs for yaw, pitch and roll with their read-outs, a two-way order switch
and a gain fader."""
import math

import cairo

from . import controls, raster, screens, style
from .style import AMBER, AMBER_DIM, HEADING, LABEL, LABEL_DIM, SCREEN_GRID, context, rgb, text

WIDTH, HEIGHT = 326, 190
SPLASH_AREA = (90, 236)
HEAD = (14, 28, 96, 96)          # the head view's frames
HEAD_FRAMES = 37                 # yaw -180 to 180 degrees in steps of 10
ORDER = (14, 142, 96, 14)        # two bands: first order, second order
KNOBS = [(132, 40, "YAW"), (198, 40, "PITCH"), (264, 40, "ROLL")]
DISPLAYS = [(136, 96, 40, 14), (202, 96, 40, 14), (268, 96, 40, 14), (270, 146, 44, 14)]
FADER = (130, 145, 132, 16)
HANDLE_W, HANDLE_H = 12, 14
HANDLE_LEFT_MIN = 5
HANDLE_TRAVEL = 114              # handle left = max(5, trunc(114 * value)): -36 dB at the left
# The knobs point up at 0 degrees (value 0.5) and turn anticlockwise as the value grows,
# as the head does: a yaw to the left points left.
KNOB_START, KNOB_DIRECTION = math.pi, -1


def handle_left(value):
    """The gain handle's left edge in the fader, as the editor's fader places it."""
    return max(HANDLE_LEFT_MIN, math.trunc(HANDLE_TRAVEL * value))


def background():
    s = raster.new_surface(WIDTH, HEIGHT)
    cr = context(s)
    style.panel(cr, WIDTH, HEIGHT)
    style.title_strip(cr, WIDTH, SPLASH_AREA[0], SPLASH_AREA[1], "BINAURAL")
    hx, hy, hw, hh = HEAD
    style.tray(cr, hx - 4, hy - 4, hw + 8, hh + 8, 5)
    text(cr, "HEAD", hx + hw / 2, hy - 8, LABEL, 7, True, 1, "centre")
    ox, oy, ow, oh = ORDER
    style.tray(cr, ox - 3, oy - 3, ow + 6, oh + 6, 3)
    text(cr, "ORDER", ox + ow / 2, oy + oh + 14, HEADING, 7, True, 1, "centre")
    style.tray(cr, 124, 22, 194, 96, 5)
    for x, y, label in KNOBS:
        text(cr, label, x + 24, y - 6, LABEL, 7, True, 1, "centre")
    for x, y, w, h in DISPLAYS:
        style.display_bezel(cr, x, y, w, h)
    fx, fy, fw, fh = FADER
    style.tray(cr, fx - 3, fy - 2, fw + 6, fh + 3, 3)
    text(cr, "GAIN", fx + fw / 2, fy - 8, HEADING, 7, True, 1, "centre")
    for i in range(13):  # a tick every 4 dB from -36 to +12, under the handle's centre; 0 dB longer
        x = fx + handle_left(i / 12) + HANDLE_W / 2
        long = i in (0, 9, 12)
        cr.set_source_rgb(*rgb(LABEL if long else LABEL_DIM))
        cr.rectangle(math.floor(x), fy - 6 if long else fy - 5, 1, 3 if long else 2)
        cr.fill()
    text(cr, "-36", fx, fy + fh + 12, LABEL, 7, True, 0.5, "left")
    text(cr, "0 dB", fx + handle_left(0.75) + HANDLE_W / 2, fy + fh + 12, LABEL, 7, True, 0.5, "centre")
    text(cr, "+12", fx + fw, fy + fh + 12, LABEL, 7, True, 0.5, "right")
    return raster.to_rgb(s)


def head_frame(yaw_degrees):
    """The top view: the front at the top (an amber mark), the listener's left on the left,
    the head turned anticlockwise by the yaw, inside a ring of ticks every 30 degrees."""
    w, h = HEAD[2], HEAD[3]
    s = raster.new_surface(w, h)
    cr = context(s)
    controls.screen(cr, 0, 0, w, h, 3)
    c = w / 2
    cr.set_line_width(1)
    for r in (25, 37):
        cr.set_source_rgb(*rgb(SCREEN_GRID))
        cr.arc(c, c, r, 0, 2 * math.pi)
        cr.stroke()
    for t in range(1, 12):
        a = t * math.pi / 6
        long = t % 3 == 0
        cr.set_source_rgb(*rgb(LABEL_DIM if long else "#3d444c"))
        r0 = 39 if long else 41
        cr.move_to(c + r0 * math.sin(a), c - r0 * math.cos(a))
        cr.line_to(c + 45 * math.sin(a), c - 45 * math.cos(a))
        cr.stroke()
    cr.set_source_rgb(*rgb(AMBER))
    cr.move_to(c - 3.5, 3)
    cr.line_to(c + 3.5, 3)
    cr.line_to(c, 8)
    cr.close_path()
    cr.fill()
    cr.save()
    cr.translate(c, c)
    cr.rotate(-math.radians(yaw_degrees))
    # the line of sight, then the ears, the head lit from the top left, and the nose
    sight = cairo.LinearGradient(0, -20, 0, -40)
    sight.add_color_stop_rgba(0, 1, 0.68, 0.24, 0.7)
    sight.add_color_stop_rgba(1, 1, 0.68, 0.24, 0.0)
    cr.set_source(sight)
    cr.set_line_width(1.4)
    cr.move_to(0, -21)
    cr.line_to(0, -40)
    cr.stroke()
    for side in (-1, 1):
        cr.save()
        cr.translate(side * 15.6, 1)
        cr.scale(1, 2.1)
        cr.arc(0, 0, 2.8, 0, 2 * math.pi)
        cr.restore()
        cr.set_source_rgb(*rgb("#9aa2ac"))
        cr.fill_preserve()
        cr.set_source_rgb(*rgb("#2a2e34"))
        cr.set_line_width(0.8)
        cr.stroke()
    skin = cairo.RadialGradient(-5, -7, 2, 0, 0, 18)
    skin.add_color_stop_rgb(0, *rgb("#eef1f4"))
    skin.add_color_stop_rgb(1, *rgb("#9ea6b0"))
    cr.save()
    cr.scale(1, 1.14)
    cr.arc(0, 0, 14.5, 0, 2 * math.pi)
    cr.restore()
    cr.set_source(skin)
    cr.fill_preserve()
    cr.set_source_rgb(*rgb("#23272c"))
    cr.set_line_width(1)
    cr.stroke()
    cr.set_source_rgb(*rgb(AMBER))
    cr.move_to(-4.2, -15.2)
    cr.curve_to(-2, -19, -1, -21.5, 0, -21.5)
    cr.curve_to(1, -21.5, 2, -19, 4.2, -15.2)
    cr.close_path()
    cr.fill()
    cr.restore()
    return raster.to_rgb(s)


def head_strip():
    return raster.stack([head_frame(-180 + 10 * k) for k in range(HEAD_FRAMES)])


def order_strip(under):
    """Frame k lights band k: first order, second order."""
    frames = []
    ow, oh = ORDER[2], ORDER[3]
    for k in range(2):
        s = under.surface()
        cr = context(s)
        controls.screen(cr, 0, 0, ow, oh, 2.5)
        for band, name in enumerate(("1ST", "2ND")):
            x0 = band * ow / 2
            lit = band == k
            if lit:
                cr.set_source_rgba(1, 0.68, 0.24, 0.15)
                cr.rectangle(x0 + 1, 1, ow / 2 - 2, oh - 2)
                cr.fill()
            controls.led(cr, x0 + 9, oh / 2, lit, 1.8)
            text(cr, name, x0 + ow / 4 + 4, oh - 4, AMBER if lit else "#8a919b", 8, lit, 0.5, "centre")
        cr.set_source_rgb(*rgb(AMBER_DIM))
        cr.rectangle(ow / 2, 2, 1, oh - 4)
        cr.fill()
        frames.append(raster.to_rgb(s))
    return raster.stack(frames)


def splash():
    return screens.splash_picture(WIDTH, HEIGHT, "ORVA BINAURAL", "B-FORMAT ON HEADPHONES",
                                  ["First and second order, head tracking", "Click to close"])


def bitmaps():
    bg = background()
    fx, fy, fw, fh = FADER
    x, y, w, h = ORDER
    track = controls.horizontal_track(bg.crop(fx, fy, fw, fh), HANDLE_W, HANDLE_LEFT_MIN, HANDLE_TRAVEL, HANDLE_H / 2)
    return {
        128: ("background.bmp", bg),
        129: ("head.bmp", head_strip()),
        130: ("order.bmp", order_strip(bg.crop(x, y, w, h))),
        131: ("fader_track.bmp", track),
        132: ("knob.bmp", controls.knob_strip(KNOB_START, KNOB_DIRECTION)),
        133: ("fader_handle.bmp", controls.fader_cap(HANDLE_W, HANDLE_H, vertical=False)),
        134: ("splash.bmp", splash()),
    }
