#!/usr/bin/python3
"""Compares the first sheet of every .xls workbook in a folder, as our reader sees it, with what
Debian's xlrd 1.2 reads.

Our side comes from tools/sheet-dump, which prints one JSON object per cell that holds a value,
{"row": r, "col": c, "kind": "text"|"number"|"date"|"boolean"|"error", "text"|"number": ...};
on a failure it exits with status 1 and the message on standard error. The extent is the one the
reader derives from the cells.

Differences that our rules make on purpose are counted apart, not reported as faults:
  - a date cell: xlrd gives DATE, we give the serial as a number;
  - a chart or macro sheet first in tab order: xlrd skips it, we read it as an empty sheet.

Usage: scripts/corpus-diff-xls.py [--dump build/sheet-dump] [FOLDER]
(the default folder is tests/corpora/calamine in this tree)
Exit status 1 when a file differs in a way not explained above, or our reader crashed.
"""
import argparse
import glob
import json
import math
import os
import subprocess
import sys

import xlrd

KINDS = {
    xlrd.XL_CELL_TEXT: "text",
    xlrd.XL_CELL_NUMBER: "number",
    xlrd.XL_CELL_DATE: "date",
    xlrd.XL_CELL_BOOLEAN: "boolean",
    xlrd.XL_CELL_ERROR: "error",
}


def ours(dump, path):
    run = subprocess.run([dump, path], capture_output=True, timeout=60)
    if run.returncode < 0 or run.returncode > 1:
        return None, f"crashed (status {run.returncode}): {run.stderr.decode(errors='replace')}"
    if run.returncode != 0:
        return None, run.stderr.decode(errors="replace").strip()
    cells = {}
    for line in run.stdout.decode().splitlines():
        cell = json.loads(line)
        value = cell["text"] if cell["kind"] == "text" else cell["number"]
        if isinstance(value, str) and cell["kind"] != "text":
            value = float(value)  # "nan", "inf"
        cells[(cell["row"], cell["col"])] = (cell["kind"], value)
    rows = max((r + 1 for r, _ in cells), default=0)
    cols = max((c + 1 for _, c in cells), default=0)
    return (rows, cols, cells), None


def first_chart_or_macro(book):
    # xlrd keeps the BOUNDSHEET types of all sheets in tab order; it reads only worksheets.
    types = getattr(book, "_sheet_types", None) or []
    return bool(types) and types[0] != 0


def theirs(path):
    try:
        book = xlrd.open_workbook(path, ragged_rows=True, logfile=open(os.devnull, "w"))
    except Exception as error:  # xlrd raises many kinds
        return None, f"{type(error).__name__}: {error}", False
    if book.nsheets == 0:
        return (0, 0, {}), None, first_chart_or_macro(book)
    sheet = book.sheet_by_index(0)
    cells = {}
    for r in range(sheet.nrows):
        for c in range(sheet.row_len(r)):
            cell = sheet.cell(r, c)
            if cell.ctype in KINDS:
                value = cell.value
                if cell.ctype == xlrd.XL_CELL_BOOLEAN:
                    value = 1 if value else 0
                cells[(r, c)] = (KINDS[cell.ctype], value)
    rows = max((r + 1 for r, _ in cells), default=0)
    cols = max((c + 1 for _, c in cells), default=0)
    return (rows, cols, cells), None, first_chart_or_macro(book)


def same_value(a, b):
    if isinstance(a, float) or isinstance(b, float):
        return a == b or (isinstance(a, (int, float)) and isinstance(b, (int, float))
                          and math.isnan(a) and math.isnan(b))
    return a == b


def compare(mine, other):
    """(faults, deliberate) lists of differences for one sheet."""
    faults, deliberate = [], []
    _, _, my_cells = mine
    _, _, their_cells = other
    for pos in sorted(set(my_cells) | set(their_cells)):
        m, t = my_cells.get(pos), their_cells.get(pos)
        if m == t or (m and t and m[0] == t[0] and same_value(m[1], t[1])):
            continue
        where = f"R{pos[0] + 1}C{pos[1] + 1}"
        if m and t and t[0] == "date" and m[0] == "number" and same_value(m[1], t[1]):
            deliberate.append(f"{where} date serial read as number")
        else:
            faults.append(f"{where}: ours {m}, xlrd {t}")
    if (mine[0], mine[1]) != (other[0], other[1]) and not faults:
        faults.append(f"extent ours {mine[0]}x{mine[1]}, xlrd {other[0]}x{other[1]}")
    return faults, deliberate


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dump", default="build/sheet-dump")
    parser.add_argument("folder", nargs="?",
                        default=os.path.join(os.path.dirname(__file__), "../tests/corpora/calamine"))
    args = parser.parse_args()
    failed = False
    for path in sorted(glob.glob(os.path.join(args.folder, "*.xls"))):
        name = os.path.basename(path)
        mine, my_error = ours(args.dump, path)
        other, their_error, chart_first = theirs(path)
        if my_error and my_error.startswith("crashed"):
            print(f"{name}: OURS {my_error}")
            failed = True
        elif my_error or their_error:
            status = "same" if bool(my_error) == bool(their_error) else "DIFFERENT"
            print(f"{name}: {status} outcome; ours: {my_error or 'loads'}; xlrd: {their_error or 'loads'}")
            failed |= bool(my_error) and not their_error
        else:
            faults, deliberate = compare(mine, other)
            if faults and chart_first and not mine[2]:
                print(f"{name}: chart or macro sheet first: empty for us, xlrd reads the next sheet")
                continue
            summary = f"{len(mine[2])} cells, extent {mine[0]}x{mine[1]}"
            if deliberate:
                summary += f"; {len(deliberate)} dates read as numbers"
            if faults:
                failed = True
                print(f"{name}: DIFFERS ({summary})")
                for line in faults[:10]:
                    print(f"    {line}")
                if len(faults) > 10:
                    print(f"    ... {len(faults) - 10} more")
            else:
                print(f"{name}: agrees ({summary})")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
