#!/usr/bin/env python3
"""Writes the small seed files of corpus/exif: accepted layouts in both byte orders, loops and odd types."""
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus", "exif")
SIZES = {1: 1, 2: 1, 3: 2, 4: 4, 5: 8, 7: 1, 9: 4, 10: 8, 11: 4, 12: 8}


class Tiff:
    def __init__(self, big, first=8):
        self.e = ">" if big else "<"
        self.b = bytearray((b"MM" if big else b"II") + struct.pack(self.e + "HI", 42, first))

    def ifd(self, entries, next_=0):
        """entries: (tag, type, count, raw bytes in block order or None, explicit offset or None)."""
        start = len(self.b)
        self.b += struct.pack(self.e + "H", len(entries))
        later = []
        for tag, typ, count, raw, offset in entries:
            self.b += struct.pack(self.e + "HHI", tag, typ, count)
            field = len(self.b)
            self.b += b"\0\0\0\0"
            if offset is not None:
                self.set32(field, offset)
            elif raw is not None and len(raw) <= 4:
                self.b[field:field + len(raw)] = raw
            elif raw is not None:
                later.append((field, raw))
        self.b += struct.pack(self.e + "I", next_)
        for field, raw in later:
            self.set32(field, len(self.b))
            self.b += raw
        return start

    def set32(self, at, v):
        self.b[at:at + 4] = struct.pack(self.e + "I", v)

    def p(self, fmt, *v):
        return struct.pack(self.e + fmt, *v)


def jpeg(tiff, app0=False):
    out = b"\xFF\xD8"
    if app0:
        out += b"\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00"
    body = b"Exif\0\0" + bytes(tiff.b)
    return out + b"\xFF\xE1" + struct.pack(">H", len(body) + 2) + body


def write(name, data):
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def main():
    os.makedirs(OUT, exist_ok=True)

    t = Tiff(big=False)
    t.ifd([(0x0112, 3, 1, t.p("H", 6), None)])
    write("orientation_le.jpg", jpeg(t))

    t = Tiff(big=True)
    ifd0 = t.ifd([(0x0112, 3, 1, t.p("H", 8), None), (0x8769, 4, 1, t.p("I", 0), None),
                  (0x8825, 4, 1, t.p("I", 0), None), (0x010F, 2, 6, b"Maker\0", None)])
    thumb = b"\xFF\xD8\xFF\xD9"
    ifd1 = t.ifd([(0x0201, 4, 1, t.p("I", 0), None), (0x0202, 4, 1, t.p("I", len(thumb)), None)])
    t.set32(ifd0 + 2 + 12 * 4, ifd1)
    exif = t.ifd([(0x829A, 5, 1, t.p("II", 1, 60), None), (0xA005, 4, 1, t.p("I", 0), None)])
    t.set32(ifd0 + 2 + 12 * 1 + 8, exif)
    gps = t.ifd([(0x0000, 1, 4, b"\x02\x02\x00\x00", None), (0x0002, 5, 3, t.p("IIIIII", 48, 1, 51, 1, 0, 1), None)])
    t.set32(ifd0 + 2 + 12 * 2 + 8, gps)
    interop = t.ifd([(0x0001, 2, 4, b"R98\0", None)])
    t.set32(exif + 2 + 12 * 1 + 8, interop)
    t.set32(ifd1 + 2 + 8, len(t.b))
    t.b += thumb
    write("five_directories_be_app0.jpg", jpeg(t, app0=True))

    t = Tiff(big=False)
    t.ifd([(0x8769, 4, 1, t.p("I", 8), None), (0x8825, 4, 1, t.p("I", 8), None),
           (0xA005, 4, 1, t.p("I", 8), None), (0x0112, 3, 1, t.p("H", 3), None)], next_=8)
    write("loop_le.jpg", jpeg(t))

    t = Tiff(big=True)
    t.ifd([(0x0100, 1, 3, b"\x01\x02\x03", None), (0x010E, 2, 5, b"a\xFFb\xC3\0", None),
           (0x0112, 8, 1, t.p("h", 6), None), (0x011A, 5, 1, t.p("II", 0, 0), None),
           (0x011B, 10, 1, t.p("ii", -5, 0), None), (0x0128, 9, 1, t.p("i", -2), None),
           (0x0102, 3, 0, None, None), (0x0131, 11, 1, t.p("f", 1.5), None)])
    write("types_be.jpg", jpeg(t))

    write("png_head.bin", b"\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR")


if __name__ == "__main__":
    main()
