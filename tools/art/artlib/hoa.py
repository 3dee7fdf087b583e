"""The higher-order editors. The encoder (500 x 214): the source(s) on a top and a side view
(the views are drawn by the editor over the screens here, with the source markers), knobs
for azimuth, elevation, width and roll with read-outs, switches for order, input and
normalisation, and a gain fader. The rotator (432 x 222): a head seen from above, from the
side and from behind, each turning with its angle (yaw, pitch, roll), a knob and read-out
under each, and switches for order and sequence; the free area below them is kept for a
head-tracking strip and carries the suite's mark until then. Knobs turn the way what they
set turns in the views: yaw and azimuth anticlockwise (seen from above), pitch and roll
clockwise (seen from the right, and from behind or by the listener)."""
import math

import cairo

from . import controls, raster, screens, style
from .style import AMBER, AMBER_DIM, HEADING, LABEL, LABEL_DIM, SCREEN, SCREEN_GRID, context, rgb, rgb8, text

# ---- shared pieces ----

TURN_FRAMES = 19  # -180 to 180 degrees in steps of 20 (the read-out gives the exact angle)
HANDLE_W, HANDLE_H = 12, 14
HANDLE_LEFT_MIN = 5


def band_strip(under, labels, leds):
    """A switch of len(labels) bands over the background crop `under`; frame k lights band k."""
    frames = []
    w, h = under.designed_width, under.designed_height
    n = len(labels)
    for k in range(n):
        s = under.surface()
        cr = context(s)
        controls.screen(cr, 0, 0, w, h, 2.5)
        for band, name in enumerate(labels):
            x0 = band * w / n
            lit = band == k
            if lit:
                cr.set_source_rgba(1, 0.68, 0.24, 0.15)
                cr.rectangle(x0 + 1, 1, w / n - 2, h - 2)
                cr.fill()
            if leds:
                controls.led(cr, x0 + 9, h / 2, lit, 1.8)
                text(cr, name, x0 + w / (2 * n) + 4, h - 4, AMBER if lit else "#8a919b", 8, lit, 0.5, "centre")
            else:
                text(cr, name, x0 + w / (2 * n), h - 4, AMBER if lit else "#8a919b", 8, lit, 0, "centre")
            if band:
                cr.set_source_rgb(*rgb(AMBER_DIM if leds else "#2a2f35"))
                cr.rectangle(round(x0), 2, 1, h - 4)
                cr.fill()
        frames.append(raster.to_rgb(s))
    return raster.stack(frames)


def switch_tray(cr, rect, label):
    x, y, w, h = rect
    style.tray(cr, x - 3, y - 3, w + 6, h + 6, 3)
    text(cr, label, x + w / 2, y + h + 14, HEADING, 7, True, 1, "centre")


def knob_tray(cr, x, y, w, h, knobs, displays):
    style.tray(cr, x, y, w, h, 5)
    for kx, ky, label in knobs:
        text(cr, label, kx + 24, ky - 6, LABEL, 7, True, 1, "centre")
    for dx, dy, dw, dh in displays:
        style.display_bezel(cr, dx, dy, dw, dh)


def pot_strip():
    """A knob over 300 degrees, from seven o'clock clockwise to five o'clock."""
    frames = controls.KNOB_FRAMES
    start = -150 * math.pi / 180
    return raster.stack([controls.knob_frame(k * 5, (frames - 1) * 6 + 1, start, 1) for k in range(frames)])


def tilt_strip():
    """A knob over a half turn: straight down (-90 degrees) through right (0) to straight up."""
    frames = controls.KNOB_FRAMES
    return raster.stack([controls.knob_frame(k, 2 * (frames - 1) + 1, math.pi, -1) for k in range(frames)])


def view_screen(cr, size):
    """The dark face of a view, its rings and a tick every 30 degrees."""
    controls.screen(cr, 0, 0, size, size, 3)
    c = size / 2
    cr.set_line_width(1)
    return c


def ticks(cr, c, r_inner, r_outer):
    for t in range(12):
        a = t * math.pi / 6
        long = t % 3 == 0
        cr.set_source_rgb(*rgb(LABEL_DIM if long else "#3d444c"))
        r0 = r_inner if long else r_inner + 2
        cr.move_to(c + r0 * math.sin(a), c - r0 * math.cos(a))
        cr.line_to(c + r_outer * math.sin(a), c - r_outer * math.cos(a))
        cr.stroke()


def rings(cr, c, radii):
    for r in radii:
        cr.set_source_rgb(*rgb(SCREEN_GRID))
        cr.arc(c, c, r, 0, 2 * math.pi)
        cr.stroke()


def marker(cr, x, y, direction):
    """The fixed amber triangle at the view's edge, pointing into the view."""
    dx, dy = direction
    px, py = -dy, dx
    cr.set_source_rgb(*rgb(AMBER))
    cr.move_to(x + 3.5 * px, y + 3.5 * py)
    cr.line_to(x - 3.5 * px, y - 3.5 * py)
    cr.line_to(x + 5 * dx, y + 5 * dy)
    cr.close_path()
    cr.fill()


def skin(cr, r):
    g = cairo.RadialGradient(-r * 0.35, -r * 0.45, r * 0.15, 0, 0, r * 1.25)
    g.add_color_stop_rgb(0, *rgb("#eef1f4"))
    g.add_color_stop_rgb(1, *rgb("#9ea6b0"))
    return g


def outline(cr, width=1.0):
    cr.set_source_rgb(*rgb("#23272c"))
    cr.set_line_width(width)
    cr.stroke()


def ear(cr, x, y, rx, ry):
    cr.save()
    cr.translate(x, y)
    cr.scale(rx, ry)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgb(*rgb("#9aa2ac"))
    cr.fill_preserve()
    cr.set_source_rgb(*rgb("#2a2e34"))
    cr.set_line_width(0.8)
    cr.stroke()


def sight(cr, x0, y0, x1, y1):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    g.add_color_stop_rgba(0, 1, 0.68, 0.24, 0.75)
    g.add_color_stop_rgba(1, 1, 0.68, 0.24, 0.0)
    cr.set_source(g)
    cr.set_line_width(1.4)
    cr.move_to(x0, y0)
    cr.line_to(x1, y1)
    cr.stroke()


def head_from_above(cr, r):
    """A head seen from above facing up (-y), centred on the origin, of radius about r."""
    for side in (-1, 1):
        ear(cr, side * r * 1.07, r * 0.07, r * 0.19, r * 0.4)
    cr.save()
    cr.scale(1, 1.14)
    cr.arc(0, 0, r, 0, 2 * math.pi)
    cr.restore()
    cr.set_source(skin(cr, r))
    cr.fill_preserve()
    outline(cr)
    cr.set_source_rgb(*rgb(AMBER))
    cr.move_to(-0.29 * r, -1.05 * r)
    cr.curve_to(-0.14 * r, -1.31 * r, -0.07 * r, -1.48 * r, 0, -1.48 * r)
    cr.curve_to(0.07 * r, -1.48 * r, 0.14 * r, -1.31 * r, 0.29 * r, -1.05 * r)
    cr.close_path()
    cr.fill()


def head_from_side(cr, r):
    """A head in profile facing right (+x), centred on the origin."""
    cr.save()
    cr.scale(1.08, 1)
    cr.arc(0, 0, r, 0, 2 * math.pi)
    cr.restore()
    cr.set_source(skin(cr, r))
    cr.fill_preserve()
    outline(cr)
    cr.save()  # the ear, a soft shade
    cr.translate(-0.15 * r, 0.05 * r)
    cr.scale(0.18 * r, 0.3 * r)
    cr.arc(0, 0, 1, 0, 2 * math.pi)
    cr.restore()
    cr.set_source_rgba(0.35, 0.39, 0.44, 0.45)
    cr.fill()
    cr.set_source_rgb(*rgb(AMBER))  # the nose
    cr.move_to(1.03 * r, -0.3 * r)
    cr.curve_to(1.3 * r, -0.12 * r, 1.42 * r, 0.02 * r, 1.42 * r, 0.1 * r)
    cr.curve_to(1.3 * r, 0.16 * r, 1.15 * r, 0.18 * r, 1.03 * r, 0.2 * r)
    cr.close_path()
    cr.fill()


def head_from_behind(cr, r):
    """A head seen from behind, its top up (-y), centred on the origin."""
    for side in (-1, 1):
        ear(cr, side * r * 1.02, r * 0.1, r * 0.2, r * 0.36)
    cr.save()
    cr.scale(0.94, 1.1)
    cr.arc(0, 0, r, 0, 2 * math.pi)
    cr.restore()
    cr.set_source(skin(cr, r))
    cr.fill_preserve()
    outline(cr)
    cr.set_source_rgb(*rgb(AMBER))  # the crown
    cr.arc(0, -1.1 * r, 0.16 * r, 0, 2 * math.pi)
    cr.fill()


# ---- the encoder ----

ENC_W, ENC_H = 500, 214
ENC_SPLASH = (180, 320)
VIEW_PX = 112
VIEW_RADIUS = 44              # where a source on the horizon (top) or in front (side) sits
TOP_VIEW = (14, 36)
SIDE_VIEW = (140, 36)
ENC_KNOBS = [(269, 56, "AZIMUTH"), (325, 56, "ELEVATION"), (381, 56, "WIDTH"), (437, 56, "ROLL")]
ENC_DISPLAYS = [(x + 2, 112, 44, 14) for x, _, _ in ENC_KNOBS] + [(444, 172, 44, 14)]
ENC_ORDER = (14, 172, 112, 14)
ENC_INPUT = (140, 172, 112, 14)
ENC_NORM = (266, 172, 80, 14)
ENC_FADER = (358, 171, 78, 16)
ENC_TRAVEL = ENC_FADER[2] - HANDLE_W - HANDLE_LEFT_MIN - 1
MARKER_PX = 14


def handle_left(value, travel):
    return max(HANDLE_LEFT_MIN, math.trunc(travel * value))


def encoder_background():
    s = raster.new_surface(ENC_W, ENC_H)
    cr = context(s)
    style.panel(cr, ENC_W, ENC_H)
    style.title_strip(cr, ENC_W, ENC_SPLASH[0], ENC_SPLASH[1], "ENCODER")
    for (x, y), label in ((TOP_VIEW, "TOP"), (SIDE_VIEW, "SIDE")):
        style.tray(cr, x - 4, y - 4, VIEW_PX + 8, VIEW_PX + 8, 5)
        text(cr, label, x + VIEW_PX / 2, y - 10, LABEL, 7, True, 1, "centre")
    knob_tray(cr, 262, 32, 230, 120, [(x, y, label) for x, y, label in ENC_KNOBS], ENC_DISPLAYS[:4])
    switch_tray(cr, ENC_ORDER, "ORDER")
    switch_tray(cr, ENC_INPUT, "INPUT")
    switch_tray(cr, ENC_NORM, "NORMALISATION")
    fx, fy, fw, fh = ENC_FADER
    style.tray(cr, fx - 3, fy - 2, fw + 6, fh + 3, 3)
    text(cr, "GAIN", fx + (fw + 52) / 2, fy + fh + 15, HEADING, 7, True, 1, "centre")
    for i in range(6):  # a tick every 12 dB from -48 to +12; 0 dB longer
        x = fx + handle_left(i / 5, ENC_TRAVEL) + HANDLE_W / 2
        long = i in (0, 4, 5)
        cr.set_source_rgb(*rgb(LABEL if long else LABEL_DIM))
        cr.rectangle(math.floor(x), fy - 6 if long else fy - 5, 1, 3 if long else 2)
        cr.fill()
    style.display_bezel(cr, *ENC_DISPLAYS[4])
    return raster.to_rgb(s)


def top_view():
    """Seen from above, the front at the top and the listener's left on the left."""
    s = raster.new_surface(VIEW_PX, VIEW_PX)
    cr = context(s)
    c = view_screen(cr, VIEW_PX)
    rings(cr, c, (VIEW_RADIUS * math.cos(math.pi / 3), VIEW_RADIUS * math.cos(math.pi / 6), VIEW_RADIUS))
    cr.set_source_rgb(*rgb(SCREEN_GRID))
    cr.rectangle(c - VIEW_RADIUS, math.floor(c), 2 * VIEW_RADIUS, 1)
    cr.rectangle(math.floor(c), c - VIEW_RADIUS, 1, 2 * VIEW_RADIUS)
    cr.fill()
    ticks(cr, c, VIEW_RADIUS + 3, VIEW_RADIUS + 8)
    marker(cr, c, 2, (0, 1))
    cr.save()
    cr.translate(c, c + 1)
    head_from_above(cr, 8)
    cr.restore()
    return raster.to_rgb(s)


def side_view():
    """Seen from the listener's right, the front on the right and up at the top."""
    s = raster.new_surface(VIEW_PX, VIEW_PX)
    cr = context(s)
    c = view_screen(cr, VIEW_PX)
    rings(cr, c, (VIEW_RADIUS * 0.5, VIEW_RADIUS))
    cr.set_source_rgb(*rgb(SCREEN_GRID))
    cr.rectangle(c - VIEW_RADIUS, math.floor(c), 2 * VIEW_RADIUS, 1)
    cr.fill()
    ticks(cr, c, VIEW_RADIUS + 3, VIEW_RADIUS + 8)
    marker(cr, VIEW_PX - 2, c, (-1, 0))
    cr.save()
    cr.translate(c - 1, c)
    head_from_side(cr, 8)
    cr.restore()
    return raster.to_rgb(s)


def source_markers():
    """Keyed markers: the mono source, the left and the right source of a pair."""
    frames = []
    for fill, letter in (("#ffae3d", ""), ("#ffae3d", "L"), ("#ffd89c", "R")):
        s = raster.new_surface(MARKER_PX, MARKER_PX, alpha=True)
        cr = context(s)
        c = MARKER_PX / 2
        cr.arc(c, c, 6.6, 0, 2 * math.pi)
        cr.set_source_rgba(0, 0, 0, 0.8)
        cr.fill()
        g = cairo.RadialGradient(c - 1.5, c - 2, 0.5, c, c, 6)
        g.add_color_stop_rgb(0, *[min(1.0, v + 0.15) for v in rgb(fill)])
        g.add_color_stop_rgb(1, *[v * 0.8 for v in rgb(fill)])
        cr.arc(c, c, 5.6, 0, 2 * math.pi)
        cr.set_source(g)
        cr.fill()
        if letter:
            text(cr, letter, c, c + 3, "#1b1e22", 8, True, 0, "centre")
        else:
            cr.arc(c, c, 1.6, 0, 2 * math.pi)
            cr.set_source_rgb(*rgb("#5a3a10"))
            cr.fill()
        frames.append(raster.keyed(s, rgb8(SCREEN)))
    return raster.stack(frames)


def encoder_splash():
    return screens.splash_picture(ENC_W, ENC_H, "ORVA ENCODER", "MONO OR STEREO TO AMBIX",
                                  ["First to seventh order, SN3D or N3D", "Click to close"])


def encoder_bitmaps():
    bg = encoder_background()
    fx, fy, fw, fh = ENC_FADER
    track = controls.horizontal_track(bg.crop(fx, fy, fw, fh), HANDLE_W, HANDLE_LEFT_MIN, ENC_TRAVEL, HANDLE_H / 2)
    return {
        128: ("background.bmp", bg),
        129: ("views.bmp", raster.stack([top_view(), side_view()])),
        130: ("sources.bmp", source_markers()),
        131: ("fader_track.bmp", track),
        132: ("knob.bmp", controls.knob_strip(math.pi, -1)),
        133: ("fader_handle.bmp", controls.fader_cap(HANDLE_W, HANDLE_H, vertical=False)),
        134: ("splash.bmp", encoder_splash()),
        135: ("order.bmp", band_strip(bg.crop(*ENC_ORDER), [str(n) for n in range(1, 8)], False)),
        136: ("input.bmp", band_strip(bg.crop(*ENC_INPUT), ["MONO", "STEREO"], True)),
        137: ("normalisation.bmp", band_strip(bg.crop(*ENC_NORM), ["SN3D", "N3D"], True)),
        138: ("knob_tilt.bmp", tilt_strip()),
        139: ("knob_pot.bmp", pot_strip()),
        140: ("knob_cw.bmp", controls.knob_strip(math.pi, 1)),
    }


# ---- the rotator ----

ROT_W, ROT_H = 432, 222
ROT_SPLASH = (140, 292)
HEAD_PX = 80
ROT_VIEWS = [(14, 36, "YAW"), (110, 36, "PITCH"), (206, 36, "ROLL")]
ROT_KNOBS = [(x + 16, 138, label) for x, _, label in ROT_VIEWS]
ROT_DISPLAYS = [(x + 18, 192, 44, 14) for x, _, _ in ROT_VIEWS]
ROT_ORDER = (306, 36, 112, 14)
ROT_SEQUENCE = (306, 80, 112, 14)
TRACKING_AREA = (302, 116, 120, 96)  # kept free for a head-tracking strip


def rotator_background():
    s = raster.new_surface(ROT_W, ROT_H)
    cr = context(s)
    style.panel(cr, ROT_W, ROT_H)
    style.title_strip(cr, ROT_W, ROT_SPLASH[0], ROT_SPLASH[1], "ROTATOR")
    for x, y, label in ROT_VIEWS:
        style.tray(cr, x - 4, y - 4, HEAD_PX + 8, HEAD_PX + 8, 5)
        text(cr, label, x + HEAD_PX / 2, y - 10, LABEL, 7, True, 1, "centre")
    style.tray(cr, 10, 128, 284, 84, 5)
    for dx, dy, dw, dh in ROT_DISPLAYS:
        style.display_bezel(cr, dx, dy, dw, dh)
    for rect, label in ((ROT_ORDER, "ORDER"), (ROT_SEQUENCE, "SEQUENCE")):
        x, y, w, h = rect
        style.tray(cr, x - 3, y - 3, w + 6, h + 6, 3)
        text(cr, label, x + w / 2, y - 10, LABEL, 7, True, 1, "centre")
    x, y, w, h = TRACKING_AREA
    style.wordmark(cr, x + w / 2, y + h - 12, 16, "#4a505a", "centre")
    return raster.to_rgb(s)


def turning_head(kind, degrees):
    """The head of a view turned as the field's front turns: yaw anticlockwise seen from
    above, pitch front downwards seen from the right, roll left upwards seen from behind."""
    s = raster.new_surface(HEAD_PX, HEAD_PX)
    cr = context(s)
    c = view_screen(cr, HEAD_PX)
    rings(cr, c, (21, 31))
    ticks(cr, c, 33, 38)
    if kind == "pitch":
        marker(cr, HEAD_PX - 2, c, (-1, 0))
    else:
        marker(cr, c, 2, (0, 1))
    cr.save()
    cr.translate(c, c)
    a = math.radians(degrees)
    if kind == "yaw":
        cr.rotate(-a)
        sight(cr, 0, -18, 0, -34)
        head_from_above(cr, 12)
    elif kind == "pitch":
        cr.rotate(a)
        sight(cr, 17, 0, 34, 0)
        head_from_side(cr, 12)
    else:
        cr.rotate(a)
        sight(cr, 0, -15, 0, -34)
        head_from_behind(cr, 12)
    cr.restore()
    return raster.to_rgb(s)


def rotator_splash():
    return screens.splash_picture(ROT_W, ROT_H, "ORVA ROTATOR", "TURNS AMBIX SCENES",
                                  ["First to seventh order, yaw, pitch and roll", "Click to close"])


def rotator_bitmaps():
    bg = rotator_background()
    heads = {kind: raster.stack([turning_head(kind, -180 + 20 * k) for k in range(TURN_FRAMES)])
             for kind in ("yaw", "pitch", "roll")}
    return {
        128: ("background.bmp", bg),
        129: ("yaw.bmp", heads["yaw"]),
        130: ("pitch.bmp", heads["pitch"]),
        131: ("roll.bmp", heads["roll"]),
        132: ("knob.bmp", controls.knob_strip(math.pi, -1)),
        133: ("order.bmp", band_strip(bg.crop(*ROT_ORDER), [str(n) for n in range(1, 8)], False)),
        134: ("sequence.bmp", band_strip(bg.crop(*ROT_SEQUENCE), ["Y>P>R", "R>P>Y"], True)),
        135: ("splash.bmp", rotator_splash()),
        136: ("knob_cw.bmp", controls.knob_strip(math.pi, 1)),
    }
