#!/usr/bin/python3
"""Writes the built-in colour cards bin/*.xlsx from the cleaned CSV data (name,r,g,b).

Each card: the colour's name in column A, its colour text "#RRGGBB" (upper case) in column B
and "R,G,B" in column C, all as text cells, no header row. Written by openpyxl (Debian's
python3-openpyxl), then re-packed with fixed time stamps so that the same data always gives the
same bytes.

    generators/make-builtin-cards.py [DATA_DIR]    # default: data/cards in this tree
"""

import csv
import datetime
import io
import pathlib
import sys
import zipfile

import openpyxl

ROOT = pathlib.Path(__file__).resolve().parent.parent
CARDS = [
    ("zh-traditional.csv", "中国传统颜色.xlsx"),
    ("zh-architecture.csv", "中国建筑色卡.xlsx"),
    ("ja-traditional.csv", "日本传统颜色.xlsx"),
]
FIXED_TIME = datetime.datetime(2024, 1, 1)


def read_colours(path):
    with open(path, newline="", encoding="utf-8") as f:
        rows = list(csv.reader(f))
    if rows[0] != ["name", "r", "g", "b"]:
        sys.exit(f"{path}: unexpected header {rows[0]}")
    colours = []
    for line, row in enumerate(rows[1:], start=2):
        name, *rgb = row
        values = [int(v) for v in rgb]
        if len(values) != 3 or not name or any(not 0 <= v <= 255 for v in values):
            sys.exit(f"{path}:{line}: bad row {row}")
        colours.append((name, values))
    return colours


def card_bytes(colours):
    workbook = openpyxl.Workbook()
    workbook.properties.created = FIXED_TIME
    workbook.properties.modified = FIXED_TIME
    sheet = workbook.active
    sheet.title = "Sheet1"
    for name, (r, g, b) in colours:
        sheet.append([name, f"#{r:02X}{g:02X}{b:02X}", f"{r},{g},{b}"])
    raw = io.BytesIO()
    workbook.save(raw)
    return repack(raw.getvalue())


def repack(package):
    """The same parts, in the same order, with fixed time stamps."""
    out = io.BytesIO()
    with zipfile.ZipFile(io.BytesIO(package)) as source, zipfile.ZipFile(
        out, "w", zipfile.ZIP_DEFLATED
    ) as target:
        for info in source.infolist():
            fixed = zipfile.ZipInfo(info.filename, date_time=(2024, 1, 1, 0, 0, 0))
            fixed.compress_type = zipfile.ZIP_DEFLATED
            target.writestr(fixed, source.read(info.filename))
    return out.getvalue()


def check(path, colours):
    sheet = openpyxl.load_workbook(path).worksheets[0]
    rows = [tuple(c.value for c in row) for row in sheet.iter_rows()]
    expected = [(n, f"#{r:02X}{g:02X}{b:02X}", f"{r},{g},{b}") for n, (r, g, b) in colours]
    if rows != expected:
        sys.exit(f"{path}: does not read back as written")


def main():
    data = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "data" / "cards"
    for csv_name, card_name in CARDS:
        colours = read_colours(data / csv_name)
        target = ROOT / "bin" / card_name
        target.write_bytes(card_bytes(colours))
        check(target, colours)
        distinct = len({tuple(v) for _, v in colours})
        print(f"{target.relative_to(ROOT)}: {len(colours)} rows, {distinct} distinct colours")


if __name__ == "__main__":
    main()
