#!/usr/bin/python3
"""Compares freshly baked binaural filter tables with the committed ones.

Usage: compare_tables.py FRESH COMMITTED

The text around the numbers must be identical and every number within 1e-6 of the
committed one (relative to the table's largest magnitude): the baker's maths runs through
the C library, whose last bits may differ between processors, so a byte-for-byte
comparison would call tables stale that are not. Exits 1, naming the first difference,
when the tables differ by more.
"""
import re
import sys

NUMBER = re.compile(r"-?\d+\.?\d*(?:e[-+]?\d+)?f")


def split(path):
    with open(path) as f:
        text = f.read()
    return NUMBER.sub("#", text), [float(m[:-1]) for m in NUMBER.findall(text)]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    fresh_text, fresh = split(sys.argv[1])
    committed_text, committed = split(sys.argv[2])
    if fresh_text != committed_text or len(fresh) != len(committed):
        sys.exit("binaural filter tables differ in layout from the committed ones")
    scale = max((abs(v) for v in committed), default=1.0) or 1.0
    for i, (a, b) in enumerate(zip(fresh, committed)):
        if abs(a - b) > 1e-6 * scale:
            sys.exit(f"binaural filter tables differ at number {i}: fresh {a}, committed {b}")
    print(f"{len(fresh)} binaural filter coefficients agree with the committed tables")


if __name__ == "__main__":
    main()
