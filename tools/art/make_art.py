#!/usr/bin/python3
"""Draws every bitmap the nine editors load, their resource scripts and the contact sheet.

Usage: make_art.py <speakers.json> <output root>
  speakers.json  the output of orva_art_speakers (loudspeaker directions from the
                 plug-ins' own tables)
  output root    the repository root, or a scratch folder to compare with it; files go to
                 <root>/resources/<plug-in>/ (the 200 % and 150 % sets in its subfolders
                 200/ and 150/) and <root>/docs/art.png, art-2x.png (the 200 % set)

Run tools/art/make_art.sh to build the speaker tool and regenerate everything in place.
The output depends only on the inputs, the fonts and cairo: the same inputs give the
same bytes (tests/art checks the committed files against a fresh run).
"""
import json
import os
import sys

sys.dont_write_bytecode = True  # runs from the source tree, also in tests: leave it clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from artlib import binaural, contact, controls, decoder, field, hoa, panner, preview, raster, rigdecoder, style, zoom  # noqa: E402

# (folder, resource script, what the script's comment calls it)
EDITORS = [
    ("panner", "panner_master.rc", "panner editor, master variant"),
    ("panner", "panner_effect.rc", "panner editor, effect variant"),
    ("field", "field.rc", "field processor editor"),
    ("zoom", "zoom.rc", "zoom editor"),
    ("decoder", "decoder.rc", "decoder editor"),
    ("rigdecoder", "rigdecoder.rc", "rig decoder editor (Halvane)"),
    ("binaural", "binaural.rc", "binaural monitor editor"),
    ("encoder", "encoder.rc", "higher-order encoder editor"),
    ("rotator", "rotator.rc", "higher-order rotator editor"),
]
FRAMES = {
    "knob.bmp": 45, "mirror.bmp": 5, "order.bmp": 6, "layouts.bmp": 8, "switch.bmp": 8, "check_order.bmp": 2,
    "check_loop.bmp": 2, "test_button.bmp": 2, "rigs.bmp": 11, "head.bmp": 37, "order.bmp:binaural": 2,
    "views.bmp": 2, "sources.bmp": 3, "order.bmp:encoder": 7, "input.bmp": 2, "normalisation.bmp": 2,
    "knob_tilt.bmp": 45, "knob_pot.bmp": 45, "knob_cw.bmp": 45,
    "yaw.bmp": hoa.TURN_FRAMES, "pitch.bmp": hoa.TURN_FRAMES, "roll.bmp": hoa.TURN_FRAMES,
    "order.bmp:rotator": 7, "sequence.bmp": 2,
}


def editor_bitmaps(speakers):
    knob = controls.knob_strip()
    return [
        panner.bitmaps(True, knob),
        panner.bitmaps(False, knob),
        field.bitmaps(knob),
        zoom.bitmaps(knob),
        decoder.bitmaps(speakers["decoder_layouts"]),
        rigdecoder.bitmaps(speakers["rigs"]),
        binaural.bitmaps(),
        hoa.encoder_bitmaps(),
        hoa.rotator_bitmaps(),
    ]


# The sets drawn at more than the designed size: (percent, subfolder). A bitmap of id N has
# id N + 10 * percent in its set, the file of the same name in the subfolder.
SCALED_SETS = [(150, "150"), (200, "200")]


def resource_script(description, bitmaps):
    lines = [f"// Bitmap resources of the {description} (made by tools/art/make_art.sh)."]
    lines += [f'{rid} BITMAP "{name}"' for rid, (name, _) in sorted(bitmaps.items())]
    for percent, subfolder in SCALED_SETS:
        lines.append(f"// drawn at {percent} %: id + {10 * percent}")
        lines += [f'{rid + 10 * percent} BITMAP "{subfolder}/{name}"' for rid, (name, _) in sorted(bitmaps.items())]
    return "\n".join(lines) + "\n"


def frames_of(folder, name):
    return FRAMES.get(f"{name}:{folder}", FRAMES.get(name, 1))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    style.check_fonts()
    with open(sys.argv[1]) as f:
        speakers = json.load(f)
    root = sys.argv[2]
    sheet, sheet_2x = [], []
    filtered = {}  # 150 % pictures by their 200 % picture (the knob strip serves several editors)
    all_bitmaps = editor_bitmaps(speakers)
    # the same drawing at twice the size: every length, stroke and glyph drawn natively
    with raster.drawing_scale(2):
        all_bitmaps_2x = editor_bitmaps(speakers)
        previews_2x = preview.assembled(all_bitmaps_2x)
    for (folder, script, description), bitmaps, bitmaps_2x in zip(EDITORS, all_bitmaps, all_bitmaps_2x):
        for rid, (name, picture) in sorted(bitmaps.items()):
            frames = frames_of(folder, name)
            picture_2x = bitmaps_2x[rid][1]
            assert (picture_2x.width, picture_2x.height) == (2 * picture.width, 2 * picture.height), name
            write(os.path.join(root, "resources", folder, name), raster.bmp_bytes(picture))
            write(os.path.join(root, "resources", folder, "200", name), raster.bmp_bytes(picture_2x))
            if id(picture_2x) not in filtered:
                filtered[id(picture_2x)] = raster.resample_150(picture_2x, frames)
            write(os.path.join(root, "resources", folder, "150", name), raster.bmp_bytes(filtered[id(picture_2x)]))
            sheet.append((f"{folder}/{script}", rid, name, picture, frames))
            sheet_2x.append((f"{folder}/{script}", rid + 2000, f"200/{name}", picture_2x, frames))
        write(os.path.join(root, "resources", folder, script), resource_script(description, bitmaps).encode())
    write(os.path.join(root, "docs", "art.png"), raster.png_bytes(contact.sheet(sheet, preview.assembled(all_bitmaps))))
    write(os.path.join(root, "docs", "art-2x.png"),
          raster.png_bytes(contact.sheet(sheet_2x, previews_2x, "at 200 %", 1800)))


if __name__ == "__main__":
    main()
