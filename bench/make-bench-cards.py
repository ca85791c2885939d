#!/usr/bin/python3
"""Writes large colour cards for the match-run benchmarks with openpyxl's write-only mode.

usage: make-bench-cards.py FOLDER COUNT...
Each COUNT gives FOLDER/card-COUNT.xlsx: COUNT distinct colours spread over the RGB cube, named
in column A, with the colour text in column B and "R,G,B" in column C, no header row.
"""
import os
import sys

from openpyxl import Workbook


def write_card(path, count):
    book = Workbook(write_only=True)
    sheet = book.create_sheet()
    for i in range(count):
        # An odd multiplier permutes the 24-bit colour values: the colours are distinct.
        rgb = (i * 2654435761) & 0xFFFFFF
        r, g, b = rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF
        sheet.append(["colour %d" % i, "#%02X%02X%02X" % (r, g, b), "%d,%d,%d" % (r, g, b)])
    book.save(path)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for count in map(int, sys.argv[2:]):
        path = os.path.join(folder, "card-%d.xlsx" % count)
        if not os.path.exists(path):
            write_card(path, count)
        print(path)


main()
