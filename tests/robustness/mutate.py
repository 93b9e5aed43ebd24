#!/usr/bin/env python3
"""Makes mutated icons and pictures from real files: truncations, bit flips and size fields set
to extremes. Usage: mutate.py SOURCE_DIR OUT_DIR COUNT [SEED]"""
import os
import random
import struct
import sys


def truncations(data, rnd):
    if len(data) < 2:
        return data
    return data[: rnd.randrange(1, len(data))]


def bit_flips(data, rnd):
    b = bytearray(data)
    for _ in range(rnd.randint(1, 8)):
        i = rnd.randrange(len(b))
        b[i] ^= 1 << rnd.randrange(8)
    return bytes(b)


EXTREMES = [0, 1, 0x7F, 0x80, 0xFF, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF]


def size_fields(data, rnd):
    """Overwrites 16- or 32-bit fields near the start (where headers keep sizes and offsets)."""
    b = bytearray(data)
    for _ in range(rnd.randint(1, 3)):
        limit = min(len(b) - 4, 128)
        if limit <= 0:
            break
        i = rnd.randrange(limit)
        v = rnd.choice(EXTREMES)
        if rnd.random() < 0.5:
            struct.pack_into("<H", b, i, v & 0xFFFF)
        else:
            struct.pack_into("<I", b, i, v)
    return bytes(b)


def main():
    src, out, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    rnd = random.Random(int(sys.argv[4]) if len(sys.argv) > 4 else 1)
    files = sorted(os.path.join(src, f) for f in os.listdir(src) if os.path.isfile(os.path.join(src, f)))
    if not files:
        sys.exit("no source files in " + src)
    os.makedirs(out, exist_ok=True)
    mutators = [truncations, bit_flips, size_fields]
    for n in range(count):
        path = files[n % len(files)]
        data = open(path, "rb").read()
        mutated = rnd.choice(mutators)(data, rnd)
        base, ext = os.path.splitext(os.path.basename(path))
        with open(os.path.join(out, "%s-%04d%s" % (base, n, ext)), "wb") as f:
            f.write(mutated)


if __name__ == "__main__":
    main()
