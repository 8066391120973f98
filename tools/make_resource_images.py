#!/usr/bin/env python3
"""Draws the program's pictures and writes them as the files the resource script names.

    tools/make_resource_images.py [resources-folder]

quorvel.ico   icon 1002, the program: a beam dot running on a storage ring around a meter face
question.ico  icon 1003, the question of the quit confirmation: a white "?" on a blue disc
myback.bmp    bitmap "MyBack", the dotted background of every dialog

    and, beside the resources folder, the program's icon for the desktop's icon theme:

desktop/icons/NxN/quorvel.png   N = 16, 32, 48, 64, 128, 256

Each icon holds 32 x 32 and 16 x 16 images twice: with 16 colours and a mask, for displays of the
old kind, and with 32-bit colour and alpha. The program's icon also holds the larger images the
desktop shows: 48 and 64 pixels with 32-bit colour, 128 and 256 pixels as PNG, as icon files keep
their large images (as bitmaps they would make the file eight times its size). Every size is
drawn for itself: the small ones keep to the few shapes that stay legible, the larger ones gain
the meter's scale, the beam's trail, the ring's edges and the needle's counterweight, and strokes
keep a width of whole pixels. The theme's PNG files are the same images. The output is the same
on every run, so the committed files can be checked against it.
"""

import math
import struct
import sys
import zlib
from pathlib import Path

# The standard 16-colour palette, in its usual order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_BLUE, TEAL, LIGHT_GREY = PALETTE[0], PALETTE[4], PALETTE[6], PALETTE[7]
DARK_GREY = PALETTE[8]
RED, YELLOW, BLUE, WHITE = PALETTE[9], PALETTE[11], PALETTE[12], PALETTE[15]
# Colours only the larger images use, which have 32-bit colour: the ring's edges, and the trail
# of the beam from bright near the dot to the ring's own colour.
DARK_TEAL = (0, 80, 80)
TRAIL = [(224, 224, 32), (176, 200, 48), (112, 168, 80), (56, 148, 112)]
GREY_INDEX, WHITE_INDEX = 7, 15

SUPERSAMPLING = 4


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, inner, outer):
    return lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= outer * outer


def segment(x0, y0, x1, y1, width):
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return (x - x0 - t * dx) ** 2 + (y - y0 - t * dy) ** 2 <= (width / 2) ** 2
    return inside


def arc(cx, cy, r, start, end, width):
    """The stroke of a circle's arc from angle start to end (degrees, counter-clockwise, y up)."""
    def inside(x, y):
        angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
        if (angle - start) % 360 <= (end - start) % 360:
            return abs(math.hypot(x - cx, y - cy) - r) <= width / 2
        return False
    return inside


def program_icon(size=32):
    """Shapes in a unit square, painted in order: later ones cover earlier ones. The 16 and 32
    pixel images are the icon's first pictures; larger sizes add detail that would only blur in
    those."""
    pixel = 1 / size
    angle = math.radians(40)
    needle_end = (0.5 + 0.27 * math.cos(angle), 0.5 - 0.27 * math.sin(angle))
    beam_angle = 140
    beam = (0.5 + 0.39 * math.cos(math.radians(beam_angle)),
            0.5 - 0.39 * math.sin(math.radians(beam_angle)))
    shapes = [
        (disc(0.5, 0.5, 0.49), BLACK),
        (ring(0.5, 0.5, 0.31, 0.46), TEAL),
    ]
    if size >= 128:
        # The ring's vacuum chamber: a dark line along each of its edges.
        shapes += [(ring(0.5, 0.5, 0.31, 0.31 + 1.5 * pixel), DARK_TEAL),
                   (ring(0.5, 0.5, 0.46 - 1.5 * pixel, 0.46), DARK_TEAL)]
    if size >= 64:
        # The beam's trail along the ring, fading behind the dot.
        for step, colour in enumerate(TRAIL):
            shapes.append((arc(0.5, 0.5, 0.39, beam_angle + 8 + 14 * step,
                               beam_angle + 22 + 14 * step, 0.07 - 0.012 * step), colour))
    shapes.append((disc(0.5, 0.5, 0.29), WHITE))
    if size >= 48:
        shapes += meter_scale(size)
    if size >= 128:
        # The needle's counterweight, behind the hub.
        tail = (0.5 - 0.08 * math.cos(angle), 0.5 + 0.08 * math.sin(angle))
        shapes.append((segment(0.5, 0.5, *tail, 0.09), RED))
    shapes += [
        (segment(0.5, 0.5, *needle_end, max(0.07, 2 * pixel) if size > 16 else 0.07), RED),
        (disc(0.5, 0.5, 0.06), BLACK),
        (disc(*beam, 0.09), YELLOW),
    ]
    return shapes


def meter_scale(size):
    """The meter's scale on the face: major ticks over the upper 240 degrees, minor ones between
    them where there is room, and the red end of the range from 128 pixels."""
    pixel = 1 / size
    shapes = []
    if size >= 128:
        shapes.append((arc(0.5, 0.5, 0.274, -30, 10, 0.018), RED))
    major = [210 - 40 * step for step in range(7)]
    minor = [a - 20 for a in major[:-1]] if size >= 64 else []
    fine = [a - 10 for a in major[:-1]] + [a + 10 for a in major[1:]] if size >= 256 else []
    for ticks, inner, width in ((major, 0.2, max(0.025, 1.5 * pixel)),
                                (minor, 0.225, max(0.015, pixel)),
                                (fine, 0.24, pixel)):
        for degrees in ticks:
            c, s = math.cos(math.radians(degrees)), -math.sin(math.radians(degrees))
            shapes.append((segment(0.5 + inner * c, 0.5 + inner * s,
                                   0.5 + 0.265 * c, 0.5 + 0.265 * s, width), DARK_GREY))
    return shapes


def question_icon():
    return [
        (disc(0.5, 0.5, 0.49), DARK_BLUE),
        (disc(0.5, 0.5, 0.43), BLUE),
        (arc(0.5, 0.38, 0.15, 300, 160, 0.12), WHITE),
        (segment(0.575, 0.51, 0.5, 0.58, 0.12), WHITE),
        (segment(0.5, 0.58, 0.5, 0.64, 0.12), WHITE),
        (disc(0.5, 0.78, 0.07), WHITE),
    ]


def render(shapes, size):
    """Rows of (r, g, b, a) from top to bottom, a the covered share of each pixel."""
    rows = []
    n = SUPERSAMPLING
    for py in range(size):
        row = []
        for px in range(size):
            samples = []
            for sy in range(n):
                for sx in range(n):
                    x, y = (px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size
                    colour = None
                    for inside, shape_colour in shapes:
                        if inside(x, y):
                            colour = shape_colour
                    if colour is not None:
                        samples.append(colour)
            if samples:
                r, g, b = (round(sum(c[i] for c in samples) / len(samples)) for i in range(3))
                row.append((r, g, b, round(255 * len(samples) / (n * n))))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def nearest_index(colour):
    return min(range(16), key=lambda i: sum((colour[k] - PALETTE[i][k]) ** 2 for k in range(3)))


def info_header(width, height, bits, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 0, 0, 0, 0)


def palette_bytes():
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)


def pack_4bit(indices):
    row = bytearray((indices[i] << 4) | indices[i + 1] for i in range(0, len(indices), 2))
    return bytes(row) + b"\0" * (-len(row) % 4)


def mask_row(transparent):
    row = bytearray((len(transparent) + 7) // 8)
    for x, clear in enumerate(transparent):
        if clear:
            row[x // 8] |= 0x80 >> (x % 8)
    return bytes(row) + b"\0" * (-len(row) % 4)


def icon_image(pixels, bits):
    size = len(pixels)
    bottom_up = list(reversed(pixels))
    if bits == 4:
        colours = b"".join(pack_4bit([nearest_index(p) if p[3] >= 128 else 0 for p in row])
                           for row in bottom_up)
        header_palette = palette_bytes()
    else:
        colours = b"".join(struct.pack("<BBBB", b, g, r, a) for row in bottom_up
                           for r, g, b, a in row)
        header_palette = b""
    mask = b"".join(mask_row([p[3] < 128 for p in row]) for row in bottom_up)
    return info_header(size, 2 * size, bits, len(colours) + len(mask)) + header_palette + colours + mask


def png_file(pixels):
    """An 8-bit RGBA PNG of rows of (r, g, b, a), top to bottom."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    size = len(pixels)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in pixels)
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


# The sizes of the desktop's icon theme, those of them the program's icon file holds beside its
# first ones, and the size from which they are kept as PNG.
DESKTOP_SIZES = (16, 32, 48, 64, 128, 256)
ICON_FILE_SIZES = (48, 64, 128, 256)
PNG_FROM = 128


def ico_file(picture, large_sizes=()):
    """picture(size) gives the rendered picture at that size."""
    images = [(size, bits, icon_image(picture(size), bits))
              for bits in (4, 32) for size in (32, 16)]
    for size in large_sizes:
        pixels = picture(size)
        images.append((size, 32, png_file(pixels) if size >= PNG_FROM else icon_image(pixels, 32)))
    offset = 6 + 16 * len(images)
    directory = struct.pack("<HHH", 0, 1, len(images))
    data = b""
    for size, bits, image in images:
        stored = size if size < 256 else 0
        directory += struct.pack("<BBBBHHII", stored, stored, 16 if bits == 4 else 0, 0, 1, bits,
                                 len(image), offset + len(data))
        data += image
    return directory + data


def background_bitmap():
    """8 x 8, 4 bits a pixel: light grey rows alternating with rows dotted white at the even
    columns; the first row stored (the bottom one) is dotted."""
    dotted = pack_4bit([WHITE_INDEX if x % 2 == 0 else GREY_INDEX for x in range(8)])
    plain = pack_4bit([GREY_INDEX] * 8)
    pixels = b"".join(dotted if stored % 2 == 0 else plain for stored in range(8))
    dib = info_header(8, 8, 4, len(pixels)) + palette_bytes()
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(dib) + len(pixels), 0, 0, 14 + len(dib))
    return file_header + dib + pixels


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent.parent / "resources")
    program = {size: render(program_icon(size), size) for size in DESKTOP_SIZES}
    (folder / "quorvel.ico").write_bytes(ico_file(program.get, ICON_FILE_SIZES))
    (folder / "question.ico").write_bytes(
        ico_file(lambda size: render(question_icon(), size)))
    (folder / "myback.bmp").write_bytes(background_bitmap())
    for size in DESKTOP_SIZES:
        theme = folder.parent / "desktop" / "icons" / f"{size}x{size}"
        theme.mkdir(parents=True, exist_ok=True)
        (theme / "quorvel.png").write_bytes(png_file(program[size]))


if __name__ == "__main__":
    main()
