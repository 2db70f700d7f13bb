"""A small PNG chart writer (standard library only): polylines and dots on panels, labels in a
5 x 7 pixel font. Enough for the level report's chart; not a plotting library."""

import struct
import zlib

# 5 x 7 glyphs, one string of 7 rows of 5 bits each.
FONT = {
    "0": "01110100011001110101110011000101110", "1": "00100011000010000100001000010001110",
    "2": "01110100010000100010001000100011111", "3": "11111000100010000010000011000101110",
    "4": "00010001100101010010111110001000010", "5": "11111100001111000001000011000101110",
    "6": "00110010001000011110100011000101110", "7": "11111000010001000100010000100001000",
    "8": "01110100011000101110100011000101110", "9": "01110100011000101111000010001001100",
    "A": "01110100011000111111100011000110001", "B": "11110100011000111110100011000111110",
    "C": "01110100011000010000100001000101110", "D": "11100100101000110001100011001011100",
    "E": "11111100001000011110100001000011111", "F": "11111100001000011110100001000010000",
    "G": "01110100011000010111100011000101111", "H": "10001100011000111111100011000110001",
    "I": "01110001000010000100001000010001110", "K": "10001100101010011000101001001010001",
    "L": "10000100001000010000100001000011111", "M": "10001110111010110101100011000110001",
    "N": "10001100011100110101100111000110001", "O": "01110100011000110001100011000101110",
    "P": "11110100011000111110100001000010000", "R": "11110100011000111110101001001010001",
    "S": "01111100001000001110000010000111110", "T": "11111001000010000100001000010000100",
    "U": "10001100011000110001100011000101110", "V": "10001100011000110001100010101000100",
    "W": "10001100011000110101101011010101010", "X": "10001100010101000100010101000110001",
    "Y": "10001100010101000100001000010000100", "Z": "11111000010001000100010001000011111",
    " ": "0" * 35, "-": "00000000000000011111000000000000000", ".": "00000000000000000000000000110001100",
    "=": "00000000001111100000111110000000000", "/": "00001000010001000100010001000010000",
    "(": "00010001000100001000010000010000010", ")": "01000001000001000010000100010001000",
}


class Canvas:
    def __init__(self, width, height, background=(255, 255, 255)):
        self.width, self.height = width, height
        self.pixels = [bytearray(bytes(background) * width) for _ in range(height)]

    def dot(self, x, y, colour, size=1):
        for yy in range(int(y) - size // 2, int(y) - size // 2 + size):
            for xx in range(int(x) - size // 2, int(x) - size // 2 + size):
                if 0 <= xx < self.width and 0 <= yy < self.height:
                    self.pixels[yy][3 * xx:3 * xx + 3] = bytes(colour)

    def line(self, x0, y0, x1, y1, colour, size=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            self.dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, colour, size)

    def text(self, x, y, words, colour=(0, 0, 0), scale=2):
        for k, char in enumerate(words.upper()):
            glyph = FONT.get(char, FONT[" "])
            for row in range(7):
                for column in range(5):
                    if glyph[row * 5 + column] == "1":
                        for dy in range(scale):
                            for dx in range(scale):
                                self.dot(x + (k * 6 + column) * scale + dx, y + row * scale + dy, colour)

    def save(self, path):
        raw = b"".join(b"\x00" + bytes(row) for row in self.pixels)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
                      + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# The room a legend entry takes beside its name's letters (12 pixels each): its dot and a space.
LEGEND_GAP = 40


class Panel:
    """A chart area on a canvas: x from x_range, y from y_range, with a frame and tick labels."""

    def __init__(self, canvas, box, x_range, y_range, title):
        self.canvas, self.box, self.x_range, self.y_range = canvas, box, x_range, y_range
        left, top, right, bottom = box
        for a, b in (((left, top), (right, top)), ((right, top), (right, bottom)),
                     ((right, bottom), (left, bottom)), ((left, bottom), (left, top))):
            canvas.line(*a, *b, (120, 120, 120))
        canvas.text(left, top - 22, title)

    def at(self, x, y):
        left, top, right, bottom = self.box
        (x0, x1), (y0, y1) = self.x_range, self.y_range
        return (left + (x - x0) / (x1 - x0) * (right - left), bottom - (y - y0) / (y1 - y0) * (bottom - top))

    def ticks(self, xs, ys, y_format=str):
        left, top, right, bottom = self.box
        for x in xs:
            px, _ = self.at(x, self.y_range[0])
            self.canvas.line(px, bottom, px, bottom + 5, (120, 120, 120))
            self.canvas.text(px - 10, bottom + 9, str(x))
        for y in ys:
            _, py = self.at(self.x_range[0], y)
            self.canvas.line(left - 5, py, right, py, (225, 225, 225))
            self.canvas.text(left - 60, py - 7, y_format(y))

    def polyline(self, points, colour, size=2):
        pixels = [self.at(x, y) for x, y in points]
        for a, b in zip(pixels, pixels[1:]):
            self.canvas.line(*a, *b, colour, size)
        for p in pixels:
            self.canvas.dot(*p, colour, size + 2)

    def legend(self, entries):
        """One line on the title's level, ending at the panel's right edge, clear of the lines."""
        _, top, right, _ = self.box
        x = right - sum(LEGEND_GAP + 12 * len(name) for name, _ in entries)
        for name, colour in entries:
            self.canvas.dot(x + 5, top - 15, colour, 10)
            self.canvas.text(x + 14, top - 22, name, colour)
            x += LEGEND_GAP + 12 * len(name)
