"""Minimal deterministic PNG writer (8-bit RGB or RGBA, no filtering) for generated textures."""
import struct
import zlib


def png_bytes(width, height, pixels, channels=3):
    """pixels: bytes-like of width*height*channels values, rows from the top."""
    row = width * channels
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw += pixels[y * row:(y + 1) * row]

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    color_type = 6 if channels == 4 else 2
    header = struct.pack(">IIBBBBB", width, height, 8, color_type, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
