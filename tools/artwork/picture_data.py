#!/usr/bin/env python3
"""Prints a picture's stored form as a window-definition hex block:
one length byte and the class name "TGIFImage", a 32-bit little-endian byte
count, then the GIF stream.

    tools/artwork/picture_data.py assets/image5.gif INDENT
"""
import struct
import sys


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    gif = open(sys.argv[1], "rb").read()
    indent = " " * int(sys.argv[2])
    name = b"TGIFImage"
    data = bytes([len(name)]) + name + struct.pack("<I", len(gif)) + gif
    text = data.hex().upper()
    print(f"{indent}Picture.Data = {{")
    lines = [text[i:i + 64] for i in range(0, len(text), 64)]
    for i, line in enumerate(lines):
        print(f"{indent}  {line}" + ("}" if i == len(lines) - 1 else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
