"""Pictures as cairo surfaces, and their files: 24-bit BMP (bottom-up, as windres and the
toolkit's BMP decoder read them) and PNG (the contact sheet).

White (255, 255, 255) is the key colour of keyed draws. Every picture is written through
`to_rgb`, which keeps pure white only where a keyed picture asks for it: anywhere else a
white pixel becomes (254, 254, 254), so no picture punches an accidental hole.

Pictures are drawn at a drawing scale (`drawing_scale`): 1 for the editors' designed size,
2 for their 200 % set. Surfaces are made at the scale's device size with cairo's device
scale set, so every drawing call keeps working in designed coordinates while strokes,
gradients and text are rendered at the device resolution. The 150 % set is filtered down
from the 200 % pictures (`resample_150`).
"""
import contextlib
import struct
import zlib

import cairo

_scale = 1


@contextlib.contextmanager
def drawing_scale(scale):
    """Surfaces made inside the block are `scale` device pixels per designed pixel."""
    global _scale
    previous, _scale = _scale, scale
    try:
        yield
    finally:
        _scale = previous

KEY = (255, 255, 255)
NEAR_WHITE = (254, 254, 254)


class Picture:
    """An opaque RGB picture with an optional key mask (True where the key colour goes).
    Width and height are device pixels; `scale` device pixels make one designed pixel."""

    def __init__(self, width, height, rgb, key_mask=None, scale=1):
        self.width = width
        self.height = height
        self.rgb = rgb  # bytearray, rows top to bottom, 3 bytes per pixel (R, G, B)
        self.key_mask = key_mask
        self.scale = scale

    @property
    def designed_width(self):
        return self.width // self.scale

    @property
    def designed_height(self):
        return self.height // self.scale

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, width, height):
        """The part at x, y of width x height, in designed pixels."""
        n = self.scale
        x, y, width, height = x * n, y * n, width * n, height * n
        rows = bytearray()
        for row in range(y, y + height):
            start = (row * self.width + x) * 3
            rows += self.rgb[start:start + width * 3]
        return Picture(width, height, rows, None, n)

    def surface(self):
        """A cairo RGB24 surface holding this picture (to draw on top of it, in designed
        coordinates)."""
        surface = cairo.ImageSurface(cairo.FORMAT_RGB24, self.width, self.height)
        surface.set_device_scale(self.scale, self.scale)
        stride = surface.get_stride()
        data = surface.get_data()
        for y in range(self.height):
            src = self.rgb[y * self.width * 3:(y + 1) * self.width * 3]
            row = bytearray(self.width * 4)
            row[0::4] = src[2::3]
            row[1::4] = src[1::3]
            row[2::4] = src[0::3]
            data[y * stride:y * stride + self.width * 4] = bytes(row)
        surface.mark_dirty()
        return surface


def new_surface(width, height, alpha=False):
    """A surface of width x height designed pixels at the current drawing scale."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32 if alpha else cairo.FORMAT_RGB24, width * _scale,
                                 height * _scale)
    surface.set_device_scale(_scale, _scale)
    return surface


def _scale_of(surface):
    return int(surface.get_device_scale()[0])


def to_rgb(surface):
    """An opaque surface as a Picture, pure white nudged off the key colour."""
    surface.flush()
    width, height, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    data = bytes(surface.get_data())
    rgb = bytearray(width * height * 3)
    for y in range(height):
        row = data[y * stride:y * stride + width * 4]
        out = y * width * 3
        rgb[out + 0:out + width * 3:3] = row[2::4]
        rgb[out + 1:out + width * 3:3] = row[1::4]
        rgb[out + 2:out + width * 3:3] = row[0::4]
    _avoid_key(rgb, None)
    return Picture(width, height, rgb, None, _scale_of(surface))


def keyed(surface, underlay):
    """A keyed picture from an ARGB surface: pixels at least half covered are flattened
    over `underlay` (the colour they will mostly be seen on, so edges blend into it);
    the rest become the key colour. No anti-aliased fringe is left against white."""
    surface.flush()
    width, height, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    data = bytes(surface.get_data())
    rgb = bytearray(width * height * 3)
    mask = [False] * (width * height)
    for y in range(height):
        for x in range(width):
            b, g, r, a = data[y * stride + x * 4:y * stride + x * 4 + 4]
            i = y * width + x
            if a < 128:
                mask[i] = True
                rgb[i * 3:i * 3 + 3] = bytes(KEY)
                continue
            # cairo stores premultiplied colour; add the underlay for the uncovered part
            rgb[i * 3:i * 3 + 3] = bytes(min(255, c + (255 - a) * u // 255)
                                         for c, u in zip((r, g, b), underlay))
    _avoid_key(rgb, mask)
    return Picture(width, height, rgb, mask, _scale_of(surface))


def _avoid_key(rgb, mask):
    start = 0
    white = bytes(KEY)
    while True:
        i = rgb.find(white, start)
        if i < 0:
            return
        if i % 3 == 0 and not (mask and mask[i // 3]):
            rgb[i:i + 3] = bytes(NEAR_WHITE)
            start = i + 3
        else:
            start = i + 1


def draw(surface, picture, x0, y0, source_y=0, height=None):
    """Draws (part of) a picture onto a surface opaquely, as the toolkit's opaque draw
    (designed pixels; the picture and the surface share a scale)."""
    part = picture.crop(0, source_y, picture.designed_width, height or picture.designed_height)
    cr = cairo.Context(surface)
    cr.set_source_surface(part.surface(), x0, y0)
    cr.paint()


def draw_keyed(surface, picture, x0, y0):
    """Draws a keyed picture onto a surface as the toolkit's keyed draw does: key-colour
    pixels leave the surface unchanged (x0, y0 in designed pixels)."""
    cr = cairo.Context(surface)
    n = picture.scale
    for y in range(picture.height):
        for x in range(picture.width):
            if picture.key_mask[y * picture.width + x]:
                continue
            cr.set_source_rgb(*(c / 255.0 for c in picture.pixel(x, y)))
            cr.rectangle(x0 + x / n, y0 + y / n, 1 / n, 1 / n)
            cr.fill()


def stack(pictures):
    """Frames stacked from the top into one strip."""
    width = pictures[0].width
    rgb = bytearray()
    mask = [] if any(p.key_mask for p in pictures) else None
    for p in pictures:
        assert p.width == width, "frames of a strip share one width"
        rgb += p.rgb
        if mask is not None:
            mask += p.key_mask or [False] * (p.width * p.height)
    return Picture(width, sum(p.height for p in pictures), rgb, mask, pictures[0].scale)


def device_150(x):
    """A designed coordinate or length at 150 %: x * 1.5 rounded half up, as the toolkit
    maps it."""
    return (3 * x + 1) // 2


def _taps_150(source, count):
    """Area weights from `source` pixels at 200 % to `count` pixels at 150 %, both starting
    at one edge. In thirds of a 200 % pixel, output pixel r covers [4r, 4r + 4) and source
    pixel s covers [3s, 3s + 3); an output pixel overlaps at most two source pixels. Each
    output pixel gets two (source, weight) taps (the second of weight 0 where it overlaps
    one); past the source's end the weights are clipped."""
    taps = []
    for r in range(count):
        lo, hi = 4 * r, min(4 * r + 4, 3 * source)
        pair = [(s, min(hi, 3 * s + 3) - max(lo, 3 * s)) for s in range(lo // 3, (hi + 2) // 3)]
        pair = [(s, w) for s, w in pair if w > 0]
        assert 1 <= len(pair) <= 2, "a 150 % pixel overlaps one or two 200 % pixels"
        taps.append(pair + [(pair[0][0], 0)] * (2 - len(pair)))
    return taps


def resample_150(picture, frames=1):
    """The 150 % picture of a 200 % picture by area filtering. Frame k of a strip (designed
    rows [kF, (k + 1)F)) becomes rows [d(kF), d((k + 1)F)) with d = device_150, each
    frame filtered on its own from its top edge, so no frame bleeds into the next and all
    frames are filtered alike. Keyed pictures are filtered by coverage: a pixel less than
    half covered by opaque samples is the key colour, any other the average of its opaque
    samples."""
    assert picture.scale == 2, "the 150 % set is made from the 200 % pictures"
    frame_h2 = picture.height // frames
    assert frame_h2 * frames == picture.height and frame_h2 % 2 == 0
    frame_h = frame_h2 // 2
    width = device_150(picture.width // 2)
    columns = _taps_150(picture.width, width)
    rgb = bytearray()
    mask = [] if picture.key_mask else None
    for k in range(frames):
        rows = _taps_150(frame_h2, device_150((k + 1) * frame_h) - device_150(k * frame_h))
        top = k * frame_h2
        if mask is None:
            rgb += _filter_opaque(picture, top, rows, columns)
        else:
            frame_rgb, frame_mask = _filter_keyed(picture, top, rows, columns)
            rgb += frame_rgb
            mask += frame_mask
    _avoid_key(rgb, mask)
    return Picture(width, len(rgb) // (3 * width), rgb, mask, 1.5)


def _filter_opaque(picture, top, rows, columns):
    stride = picture.width * 3
    src = picture.rgb
    # per output byte: the two source bytes of its row and their weights
    ia, wa, ib, wb, wt = [], [], [], [], []
    for (sa, a), (sb, b) in columns:
        for c in range(3):
            ia.append(3 * sa + c)
            ib.append(3 * sb + c)
            wa.append(a)
            wb.append(b)
            wt.append(a + b)
    out = bytearray()
    for (ra, a), (rb, b) in rows:
        row_a = src[(top + ra) * stride:(top + ra + 1) * stride]
        row_b = src[(top + rb) * stride:(top + rb + 1) * stride]
        row = [a * x + b * y for x, y in zip(row_a, row_b)]
        total = a + b
        # the weighted sum over the pixel's area, divided by the area and rounded
        out += bytes([(2 * (p * row[i] + q * row[j]) + t * total) // (2 * t * total)
                      for i, p, j, q, t in zip(ia, wa, ib, wb, wt)])
    return out


def _filter_keyed(picture, top, rows, columns):
    out, mask = bytearray(), []
    for row_taps in rows:
        for column_taps in columns:
            total = covered = 0
            sums = [0, 0, 0]
            for y, wy in row_taps:
                for x, wx in column_taps:
                    w = wy * wx
                    total += w
                    i = (top + y) * picture.width + x
                    if w and not picture.key_mask[i]:
                        covered += w
                        for c in range(3):
                            sums[c] += w * picture.rgb[3 * i + c]
            if 2 * covered < total:
                mask.append(True)
                out += bytes(KEY)
            else:
                mask.append(False)
                out += bytes((2 * v + covered) // (2 * covered) for v in sums)
    return out, mask


def bmp_bytes(picture):
    """24-bit bottom-up BMP with a 40-byte info header and fixed resolution fields."""
    stride = (picture.width * 3 + 3) & ~3
    pad = b"\0" * (stride - picture.width * 3)
    rows = bytearray()
    for y in range(picture.height - 1, -1, -1):
        src = picture.rgb[y * picture.width * 3:(y + 1) * picture.width * 3]
        row = bytearray(picture.width * 3)
        row[0::3] = src[2::3]
        row[1::3] = src[1::3]
        row[2::3] = src[0::3]
        rows += row + pad
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, picture.width, picture.height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    return header + info + bytes(rows)


def png_bytes(picture):
    """An 8-bit RGB PNG with fixed compression, so the same picture gives the same bytes."""
    raw = bytearray()
    for y in range(picture.height):
        raw += b"\0" + picture.rgb[y * picture.width * 3:(y + 1) * picture.width * 3]

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", picture.width, picture.height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))
