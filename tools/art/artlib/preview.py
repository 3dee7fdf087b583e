"""Each editor assembled from its bitmaps at the controls' default values, drawn where the
editor's layout puts them, for the contact sheet: it shows that labels, trays and strips
line up."""
import math

from . import raster
from .style import context, rgb


def _frame(strip, frames, k):
    h = strip.designed_height // frames
    return k * h, h


def _strip(surface, strip, frames, k, x, y):
    source_y, h = _frame(strip, frames, k)
    raster.draw(surface, strip, x, y, source_y, h)


def _vertical_fader(surface, track, handle, x, y, travel, value, handle_dx=0):
    raster.draw(surface, track, x, y)
    raster.draw_keyed(surface, handle, x + handle_dx, y + math.trunc(travel * (1 - value)))


def _horizontal_fader(surface, track, handle, x, y, travel, value, left_min, handle_dx=0):
    raster.draw(surface, track, x, y)
    left = max(left_min, math.trunc(travel * (1 - value)) + handle_dx)
    raster.draw_keyed(surface, handle, x + left, y)


def _value_display(surface, rect, label):
    """A value display as the zoom editor draws it: black box, blue outline, white text."""
    x, y, w, h = rect
    cr = context(surface)
    cr.set_source_rgb(0, 0, 0)
    cr.rectangle(x, y, w, h)
    cr.fill()
    cr.set_source_rgb(0, 0, 1)
    cr.set_line_width(1)
    cr.rectangle(x + 0.5, y + 0.5, w - 1, h - 1)
    cr.stroke()
    cr.select_font_face("Liberation Sans")
    cr.set_font_size(11)
    cr.set_source_rgb(*rgb("#fefefe"))
    width = cr.text_extents(label).x_advance
    cr.move_to(round(x + (w - width) / 2), y + 11)
    cr.show_text(label)


def panner(bitmaps, master):
    from .panner import FADERS, FADER_TOP, FADER_TRAVEL, KNOBS, MIRROR
    s = bitmaps[128][1].surface()
    defaults = [0.1, 0.8333333, 0.1, 0.5, 0.5, 0.1, 0.8333333, 0.1]
    for (x, _), value in zip(FADERS, defaults):
        _vertical_fader(s, bitmaps[129][1], bitmaps[130][1], x, FADER_TOP, FADER_TRAVEL, value, 1)
    for x, y in KNOBS:
        _strip(s, bitmaps[132][1], 45, 44, x, y)
    if master:
        _strip(s, bitmaps[133][1], 5, 0, MIRROR[0], MIRROR[1])
    return raster.to_rgb(s)


def field(bitmaps):
    from .field import KNOBS, ORDER
    s = bitmaps[128][1].surface()
    for x, y, _ in KNOBS:
        _strip(s, bitmaps[132][1], 45, 44, x, y)
    _strip(s, bitmaps[133][1], 6, 0, ORDER[0], ORDER[1])
    return raster.to_rgb(s)


def zoom(bitmaps):
    from .zoom import DISPLAYS, FADER, HANDLE_LEFT_MIN, HANDLE_TRAVEL, KNOBS
    s = bitmaps[128][1].surface()
    for (x, y, _), k in zip(KNOBS, (0, 11)):
        _strip(s, bitmaps[132][1], 45, k, x, y)
    _horizontal_fader(s, bitmaps[129][1], bitmaps[130][1], FADER[0], FADER[1], HANDLE_TRAVEL, 0.5, HANDLE_LEFT_MIN)
    for rect, label in zip(DISPLAYS, ("360.00", "0.00", "0.00")):
        _value_display(s, rect, label)
    return raster.to_rgb(s)


def decoder(bitmaps):
    from .decoder import PICTURE, SWITCH
    s = bitmaps[128][1].surface()
    _strip(s, bitmaps[132][1], 8, 0, SWITCH[0], SWITCH[1])
    _strip(s, bitmaps[129][1], 8, 0, PICTURE[0], PICTURE[1])
    return raster.to_rgb(s)


def rigdecoder(bitmaps):
    from .rigdecoder import (BLEND, BLEND_LEFT_MIN, BLEND_TRAVEL, FORCE_BOX, LOOP_BOX, MENU, PICTURE, TEST_BUTTON,
                             VOLUME, VOLUME_TRAVEL)
    s = bitmaps[128][1].surface()
    _strip(s, bitmaps[136][1], 11, 0, PICTURE[0], PICTURE[1])
    _horizontal_fader(s, bitmaps[131][1], bitmaps[132][1], BLEND[0], BLEND[1], BLEND_TRAVEL, 0.5, BLEND_LEFT_MIN,
                      BLEND_LEFT_MIN)
    _vertical_fader(s, bitmaps[129][1], bitmaps[130][1], VOLUME[0], VOLUME[1], VOLUME_TRAVEL, 1.0)
    for (x, y), strip in ((FORCE_BOX, bitmaps[133][1]), (LOOP_BOX, bitmaps[134][1])):
        _strip(s, strip, 2, 0, x, y)
    _strip(s, bitmaps[135][1], 2, 0, TEST_BUTTON[0], TEST_BUTTON[1])
    cr = context(s)
    cr.select_font_face("Liberation Sans")
    cr.set_font_size(11)
    cr.set_source_rgb(*rgb("#fefefe"))
    cr.move_to(MENU[0] + 1, MENU[1] + 10)
    cr.show_text("Stereo")
    return raster.to_rgb(s)


def binaural(bitmaps):
    from .binaural import DISPLAYS, FADER, HEAD, HEAD_FRAMES, KNOBS, ORDER, handle_left
    s = bitmaps[128][1].surface()
    _strip(s, bitmaps[129][1], HEAD_FRAMES, HEAD_FRAMES // 2, HEAD[0], HEAD[1])
    _strip(s, bitmaps[130][1], 2, 1, ORDER[0], ORDER[1])
    for x, y, _ in KNOBS:
        _strip(s, bitmaps[132][1], 45, 22, x, y)
    raster.draw(s, bitmaps[131][1], FADER[0], FADER[1])
    raster.draw_keyed(s, bitmaps[133][1], FADER[0] + handle_left(0.75), FADER[1])
    for rect, label in zip(DISPLAYS, ("0.0", "0.0", "0.0", "0.0 dB")):
        _value_display(s, rect, label)
    return raster.to_rgb(s)


def _keyed_crop(strip, source_y, h):
    """Frame rows of a keyed strip, with their part of the key mask."""
    part = strip.crop(0, source_y, strip.designed_width, h)
    n = strip.scale
    part.key_mask = strip.key_mask[source_y * n * strip.width:(source_y + h) * n * strip.width]
    return part


def encoder(bitmaps):
    from .hoa import (ENC_DISPLAYS, ENC_FADER, ENC_INPUT, ENC_KNOBS, ENC_NORM, ENC_ORDER, ENC_TRAVEL, MARKER_PX,
                      SIDE_VIEW, TOP_VIEW, VIEW_PX, VIEW_RADIUS, handle_left)
    s = bitmaps[128][1].surface()
    for k, (x, y) in enumerate((TOP_VIEW, SIDE_VIEW)):
        _strip(s, bitmaps[129][1], 2, k, x, y)
    # the default stereo pair, 60 degrees wide in front: left and right on both views
    half = math.radians(30)
    for frame, side in ((1, 1), (2, -1)):
        dx, dy = math.cos(half), side * math.sin(half)
        cx, cy = VIEW_PX / 2, VIEW_PX / 2
        at_top = (TOP_VIEW[0] + cx - VIEW_RADIUS * dy, TOP_VIEW[1] + cy - VIEW_RADIUS * dx)
        at_side = (SIDE_VIEW[0] + cx + VIEW_RADIUS * dx, SIDE_VIEW[1] + cy)
        for px, py in (at_top, at_side):
            source_y, h = _frame(bitmaps[130][1], 3, frame)
            marker = _keyed_crop(bitmaps[130][1], source_y, h)
            raster.draw_keyed(s, marker, round(px) - MARKER_PX // 2, round(py) - MARKER_PX // 2)
    strips = (bitmaps[132][1], bitmaps[138][1], bitmaps[139][1], bitmaps[140][1])
    for (x, y, _), strip, frame in zip(ENC_KNOBS, strips, (22, 22, 14, 22)):
        _strip(s, strip, 45, frame, x, y)
    _strip(s, bitmaps[135][1], 7, 2, ENC_ORDER[0], ENC_ORDER[1])
    _strip(s, bitmaps[136][1], 2, 1, ENC_INPUT[0], ENC_INPUT[1])
    _strip(s, bitmaps[137][1], 2, 0, ENC_NORM[0], ENC_NORM[1])
    raster.draw(s, bitmaps[131][1], ENC_FADER[0], ENC_FADER[1])
    raster.draw_keyed(s, bitmaps[133][1], ENC_FADER[0] + handle_left(0.8, ENC_TRAVEL), ENC_FADER[1])
    for rect, label in zip(ENC_DISPLAYS, ("0.0", "0.0", "60.0", "0.0", "0.0 dB")):
        _value_display(s, rect, label)
    return raster.to_rgb(s)


def rotator(bitmaps):
    from .hoa import ROT_DISPLAYS, ROT_KNOBS, ROT_ORDER, ROT_SEQUENCE, ROT_VIEWS, TURN_FRAMES
    s = bitmaps[128][1].surface()
    for (x, y, _), rid in zip(ROT_VIEWS, (129, 130, 131)):
        _strip(s, bitmaps[rid][1], TURN_FRAMES, TURN_FRAMES // 2, x, y)
    for (x, y, _), rid in zip(ROT_KNOBS, (132, 136, 136)):
        _strip(s, bitmaps[rid][1], 45, 22, x, y)
    _strip(s, bitmaps[133][1], 7, 2, ROT_ORDER[0], ROT_ORDER[1])
    _strip(s, bitmaps[134][1], 2, 0, ROT_SEQUENCE[0], ROT_SEQUENCE[1])
    for rect in ROT_DISPLAYS:
        _value_display(s, rect, "0.0")
    return raster.to_rgb(s)


def assembled(all_bitmaps):
    """(title, picture) of every editor, in the order of make_art's editors."""
    pm, pe, f, z, d, r, b, e, ro = all_bitmaps
    return [("panner, master variant", panner(pm, True)), ("panner, effect variant", panner(pe, False)),
            ("field processor", field(f)), ("zoom", zoom(z)), ("decoder", decoder(d)),
            ("rig decoder (Halvane)", rigdecoder(r)), ("binaural monitor", binaural(b)),
            ("encoder", encoder(e)), ("rotator", rotator(ro))]
