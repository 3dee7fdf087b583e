#!/usr/bin/env python3
"""The signal side of the Ardour render check: writes the input the session plays and
compares what Ardour exported, with nothing but the standard library.

  wavs.py input DIR           writes DIR/in.wav (stereo) and DIR/in-left.wav, DIR/in-right.wav
                              (its channels as mono files, the session's two sources)
  wavs.py same A B            whether two renders carry the same samples, bit for bit
  wavs.py panner IN OUT       whether OUT is the panner's B-format for IN's two channels with
                              the check's settings (see check_panner)
  wavs.py sounding FILE       whether FILE has a sample other than zero (an export of the
                              check's session always has)

Every command prints one line saying what it found and exits 0 when the check holds, 1 when
it does not, 2 when a file cannot be read.
"""
import array
import math
import struct
import sys

RATE = 48000
# Silence before the signal. The panner's coefficients glide from zero towards their
# targets from the first block a host processes (a one-pole glide, time constant 1000
# frames), and where the glide comes to rest depends on its path (the rounded recurrence
# has many fixed points near the target). Ardour and `render` both set the parameters
# before that first block, so both take the same path; `render` starts it at the file's
# first frame, Ardour some time before the export begins (it processes while the session
# loads). The glide settles within about 37000 frames, so after 72000 frames of silence
# both sit on the same values when the signal begins; over the silence the outputs do not
# depend on the coefficients.
LEAD_IN = 72000
SIGNAL = 48000

WAVE_FORMAT_IEEE_FLOAT = 3
WAVE_FORMAT_EXTENSIBLE = 0xFFFE
# The GUID tails after the format tag of WAVE_FORMAT_EXTENSIBLE sub-formats: plain PCM or
# float, and Ambisonic B-format (what `render` writes for the panner's outputs).
GUID_TAILS = (b"\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71",
              b"\x00\x00\x21\x07\xd3\x11\x86\x44\xc8\xc1\xca\x00\x00\x00")


class WavError(Exception):
    pass


def read_float_wav(path):
    """Returns (rate, channels) of a 32-bit float WAV, channels as lists of floats."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 12 or data[0:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise WavError(f"{path}: not a RIFF/WAVE file")
    pos = 12
    fmt = None
    samples = None
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack_from("<I", data, pos + 4)[0]
        body = data[pos + 8:pos + 8 + size]
        if tag == b"fmt ":
            fmt = body
        elif tag == b"data":
            samples = body
        pos += 8 + size + (size & 1)
    if fmt is None or samples is None:
        raise WavError(f"{path}: no fmt or data chunk")
    format_tag, channels, rate, _, _, bits = struct.unpack_from("<HHIIHH", fmt, 0)
    if format_tag == WAVE_FORMAT_EXTENSIBLE and len(fmt) >= 40:
        format_tag = struct.unpack_from("<H", fmt, 24)[0] if fmt[26:40] in GUID_TAILS else 0
    if format_tag != WAVE_FORMAT_IEEE_FLOAT or bits != 32:
        raise WavError(f"{path}: not 32-bit float (format {format_tag}, {bits} bits)")
    values = array.array("f")
    values.frombytes(samples[:len(samples) - len(samples) % 4])
    if sys.byteorder != "little":
        values.byteswap()
    frames = len(values) // channels
    return rate, [values[c:frames * channels:channels] for c in range(channels)]


def write_float_wav(path, channels):
    frames = len(channels[0])
    interleaved = array.array("f", (channels[c][n] for n in range(frames) for c in range(len(channels))))
    if sys.byteorder != "little":
        interleaved.byteswap()
    payload = interleaved.tobytes()
    count = len(channels)
    fmt = struct.pack("<HHIIHH", WAVE_FORMAT_IEEE_FLOAT, count, RATE, RATE * 4 * count, 4 * count, 32)
    with open(path, "wb") as f:
        f.write(b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(payload)) + b"WAVE")
        f.write(b"fmt " + struct.pack("<I", len(fmt)) + fmt)
        f.write(b"data" + struct.pack("<I", len(payload)) + payload)


def make_input(folder):
    """Left: a 441 Hz sine at half scale (a period of 108.8 frames, so a shift of even one
    frame shows); right: integer-generated noise within ±0.25, unrelated to the left."""
    left = [0.0] * LEAD_IN
    right = [0.0] * LEAD_IN
    seed = 12345
    for n in range(SIGNAL):
        left.append(0.5 * math.sin(2.0 * math.pi * 441.0 * n / RATE))
        seed = (seed * 1103515245 + 12345) % 2**31
        right.append((seed / 2**31 - 0.5) * 0.5)
    write_float_wav(f"{folder}/in.wav", [left, right])
    write_float_wav(f"{folder}/in-left.wav", [left])
    write_float_wav(f"{folder}/in-right.wav", [right])


def same(a_path, b_path):
    """Whether two renders have the same rate, channels and frames and the same bits in
    every sample (-0.0 and 0.0 count as different)."""
    rate_a, a = read_float_wav(a_path)
    rate_b, b = read_float_wav(b_path)
    if rate_a != rate_b or len(a) != len(b) or len(a[0]) != len(b[0]):
        print(f"{len(a)} channels × {len(a[0])} frames at {rate_a} Hz against "
              f"{len(b)} × {len(b[0])} at {rate_b} Hz")
        return False
    differing, first = 0, None
    for c in range(len(a)):
        if a[c].tobytes() == b[c].tobytes():
            continue
        for n in range(len(a[c])):
            if a[c][n:n + 1].tobytes() != b[c][n:n + 1].tobytes():
                differing += 1
                first = first or (c, n)
    if differing:
        c, n = first
        print(f"{differing} samples differ, first channel {c + 1} frame {n}: "
              f"{a[c][n]!r} against {b[c][n]!r}")
        return False
    print(f"identical: {len(a)} channels × {len(a[0])} frames")
    return True


def sounding(path):
    """Whether any sample of the file is not zero."""
    _, channels = read_float_wav(path)
    if any(sample != 0.0 for channel in channels for sample in channel):
        print("sounding")
        return True
    print(f"all {len(channels)} channels silent")
    return False


def fit(y, left, right):
    """Least-squares gains (a, b) with y ≈ a·left + b·right, and the residual's RMS."""
    ll = sum(x * x for x in left)
    rr = sum(x * x for x in right)
    lr = sum(x * z for x, z in zip(left, right))
    ly = sum(x * z for x, z in zip(left, y))
    ry = sum(x * z for x, z in zip(right, y))
    det = ll * rr - lr * lr
    a = (ly * rr - ry * lr) / det
    b = (ry * ll - ly * lr) / det
    residual = math.sqrt(sum((v - a * x - b * z) ** 2 for v, x, z in zip(y, left, right)) / len(y))
    return a, b, residual


def check_panner(in_path, out_path):
    """The check's settings put the left source hard left and the right one 45° to the right
    (the azimuth controls turn clockwise: "Left Az" 270°, "Rht Az" 45°), both at elevation 0,
    with the default gains. Over the
    signal each output channel must be a fixed mix of the two inputs (no delay, no glide
    left, nothing else mixed in) with the first-order B-format pattern: X only from the
    right source, Y positive from the left and negative from the right, Y's right gain as
    large as X's (45°), Z silent, and W taking both sources alike at 70.7 % of the left
    source's first-order gain (the default "Left Zero" and "Rht Zero")."""
    _, inputs = read_float_wav(in_path)
    _, outputs = read_float_wav(out_path)
    if len(outputs) != 4:
        print(f"{len(outputs)} output channels, not W X Y Z")
        return False
    span = slice(LEAD_IN, LEAD_IN + SIGNAL)
    left, right = inputs[0][span], inputs[1][span]
    gains = {}
    problems = []
    for name, channel in zip("WXYZ", outputs):
        y = channel[span]
        if len(y) != SIGNAL:
            print(f"channel {name} has {len(y)} frames of signal, not {SIGNAL}")
            return False
        a, b, residual = fit(y, left, right)
        gains[name] = (a, b)
        level = math.sqrt(sum(v * v for v in y) / len(y))
        if residual > 1e-6 + 1e-5 * level:
            problems.append(f"{name} is no fixed mix of the inputs (residual {residual:.3g}, level {level:.3g})")
    (wl, wr), (xl, xr), (yl, yr), (zl, zr) = (gains[k] for k in "WXYZ")
    first = yl

    def near(value, want, what):
        if abs(value - want) > 1e-4 * max(abs(first), 1e-3):
            problems.append(f"{what} is {value:.6g}, expected {want:.6g}")

    if first < 0.1:
        problems.append(f"Y's gain from the left source is {first:.4g}: silent or turned")
    near(xl, 0.0, "X from the left source")
    near(xr, first * math.cos(math.radians(45)), "X from the right source")
    near(yr, -first * math.sin(math.radians(45)), "Y from the right source")
    near(zl, 0.0, "Z from the left source")
    near(zr, 0.0, "Z from the right source")
    near(wl, first * 0.707, "W from the left source")
    near(wr, first * 0.707, "W from the right source")
    summary = " ".join(f"{k}={gains[k][0]:+.4f}L{gains[k][1]:+.4f}R" for k in "WXYZ")
    if problems:
        print("; ".join(problems) + f" ({summary})")
        return False
    print(summary)
    return True


def main(argv):
    try:
        if len(argv) == 2 and argv[0] == "input":
            make_input(argv[1])
            return 0
        if len(argv) == 3 and argv[0] == "same":
            return 0 if same(argv[1], argv[2]) else 1
        if len(argv) == 2 and argv[0] == "sounding":
            return 0 if sounding(argv[1]) else 1
        if len(argv) == 3 and argv[0] == "panner":
            return 0 if check_panner(argv[1], argv[2]) else 1
    except (OSError, WavError) as e:
        print(e)
        return 2
    print(__doc__.strip())
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
