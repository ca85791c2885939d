#!/usr/bin/python3
"""Writes hostile and unusual workbooks for the whole-process load benchmark: small files that
describe a great deal of work or memory, and large valid cards at the limits.

usage: make-hostile-cards.py FOLDER [CASE...]
Writes FOLDER/CASE.xlsx or .xls for each case (all when none is named) unless it exists, and
prints the paths written or found, one a line. The cases:
"""
import importlib.util
import itertools
import os
import struct
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)

MAIN_NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL_NS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_REL_NS = "http://schemas.openxmlformats.org/package/2006/relationships"
DOC_REL = REL_NS + "/officeDocument"


def xls_writer():
    """The compound-file and BIFF record writer of the .xls fixtures."""
    found = importlib.util.spec_from_file_location(
        "xls_fixtures", os.path.join(ROOT, "tests/fixtures/xls/make-fixtures.py"))
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


# ---- .xlsx -------------------------------------------------------------------------------------

def write_xlsx(path, sheet_chunks, shared_chunks=None, compression=zipfile.ZIP_DEFLATED, level=6):
    """A minimal package; the sheet's and shared strings' XML come from iterables of str."""
    rels = ('<Relationships xmlns="%s"><Relationship Id="rId1" Type="%s" Target="xl/workbook.xml"/>'
            '</Relationships>' % (PKG_REL_NS, DOC_REL))
    workbook = ('<workbook xmlns="%s" xmlns:r="%s"><sheets><sheet name="S" sheetId="1" r:id="rId1"/>'
                '</sheets></workbook>' % (MAIN_NS, REL_NS))
    book_rels = ('<Relationships xmlns="%s"><Relationship Id="rId1" Type="%s/worksheet" '
                 'Target="worksheets/sheet1.xml"/>' % (PKG_REL_NS, REL_NS))
    if shared_chunks is not None:
        book_rels += ('<Relationship Id="rId2" Type="%s/sharedStrings" Target="sharedStrings.xml"/>'
                      % REL_NS)
    book_rels += "</Relationships>"
    with zipfile.ZipFile(path, "w", compression, compresslevel=level, allowZip64=True) as z:
        z.writestr("_rels/.rels", rels)
        z.writestr("xl/workbook.xml", workbook)
        z.writestr("xl/_rels/workbook.xml.rels", book_rels)
        for name, chunks in (("xl/worksheets/sheet1.xml", sheet_chunks),
                             ("xl/sharedStrings.xml", shared_chunks)):
            if chunks is None:
                continue
            with z.open(name, "w", force_zip64=True) as part:
                buffer, buffered = [], 0
                for chunk in chunks:
                    buffer.append(chunk)
                    buffered += len(chunk)
                    if buffered >= 1 << 20:
                        part.write("".join(buffer).encode())
                        buffer, buffered = [], 0
                part.write("".join(buffer).encode())


def sheet(rows):
    yield '<worksheet xmlns="%s"><sheetData>' % MAIN_NS
    yield from rows
    yield "</sheetData></worksheet>"


def shared(strings):
    yield '<sst xmlns="%s">' % MAIN_NS
    yield from strings
    yield "</sst>"


def xlsx_shared_value(path, rows=1000, components=1_000_000):
    """Many names sharing one shared-string value of a million components."""
    value = ",".join(["1"] * components)
    write_xlsx(path, sheet('<row r="%d"><c r="A%d" t="inlineStr"><is><t>c%d</t></is></c>'
                           '<c r="B%d" t="s"><v>0</v></c></row>' % (r, r, r, r)
                           for r in range(1, rows + 1)),
               shared(["<si><t>%s</t></si>" % value]), level=9)


def xlsx_long_name(path, rows=100_000, name_bytes=1_000_000):
    """One shared name of 1 MB on many rows."""
    write_xlsx(path, sheet('<row r="%d"><c r="A%d" t="s"><v>0</v></c><c r="B%d" t="s"><v>1</v></c>'
                           '</row>' % (r, r, r) for r in range(1, rows + 1)),
               shared(["<si><t>%s</t></si>" % ("n" * name_bytes), "<si><t>1,2,3</t></si>"]),
               level=9)


def xlsx_nan_names(path, rows=100_000):
    """Rows named NaN: number names that equal no name."""
    write_xlsx(path, sheet('<row r="%d"><c r="A%d"><v>NaN</v></c><c r="B%d" t="s"><v>0</v></c>'
                           '</row>' % (r, r, r) for r in range(1, rows + 1)),
               shared(["<si><t>1,2,3</t></si>"]), level=9)


def xlsx_nan_names_1m(path):
    xlsx_nan_names(path, 1_000_000)


def xlsx_comments(path, comments=10_000):
    """XML comments between the cells of a card and inside its texts."""
    rows = ['<row r="%d"><!-- c --><c r="A%d" t="inlineStr"><is><t>n<!-- c -->%d</t></is></c>'
            '<!-- c --><c r="B%d" t="inlineStr"><is><t>%d,<!-- c -->0,0</t></is></c></row>'
            % (r, r, r, r, r % 256) for r in range(1, comments // 4 + 1)]
    write_xlsx(path, sheet(rows))


def xlsx_comment_run(path, comments=10_000):
    """A run of comments inside one text."""
    text = "<!-- c -->".join(["1"] * comments)
    write_xlsx(path, sheet(['<row r="1"><c r="A1" t="inlineStr"><is><t>n</t></is></c>'
                            '<c r="B1" t="inlineStr"><is><t>%s,2,3</t></is></c></row>' % text]))


def repeated(text, count, chunk=1 << 20):
    """`text` `count` times over, in pieces of about `chunk` characters."""
    per_chunk = max(1, chunk // len(text))
    while count > 0:
        n = min(count, per_chunk)
        yield text * n
        count -= n


def xlsx_one_char_text(path, length=3 << 30):
    """One value text of 3 GiB of one character, deflated to about 3 MB."""
    write_xlsx(path, sheet(itertools.chain(
        ['<row r="1"><c r="A1" t="inlineStr"><is><t>n</t></is></c><c r="B1" t="inlineStr"><is><t>'],
        repeated("x", length), ["</t></is></c></row>"])))


def long_value_rows(components, last):
    yield '<row r="1"><c r="A1" t="inlineStr"><is><t>n</t></is></c><c r="B1" t="inlineStr"><is><t>'
    yield from repeated("1,", components - 1)
    yield last + "</t></is></c></row>"


def xlsx_long_value(path, components=50_000_000):
    """One value text of 100 MB: fifty million components "1,1,1,...,1"."""
    write_xlsx(path, sheet(long_value_rows(components, "1")), level=9)


def xlsx_long_value_letter(path, components=50_000_000):
    """The same, its last piece a letter: every component is read before the value fails."""
    write_xlsx(path, sheet(long_value_rows(components, "x")), level=9)


def xlsx_shared_long_value_1m(path, rows=1_000_000, components=75_000_000):
    """One shared value of 150 MB (75 million components) on a million rows of distinct names."""
    write_xlsx(path, sheet('<row r="%d"><c r="A%d" t="inlineStr"><is><t>c%d</t></is></c>'
                           '<c r="B%d" t="s"><v>0</v></c></row>' % (r, r, r, r)
                           for r in range(1, rows + 1)),
               shared(itertools.chain(["<si><t>"], repeated("1,", components - 1),
                                      ["1</t></si>"])), level=9)


def xlsx_shared_long_name_1m(path, rows=1_000_000, name_bytes=200_000_000):
    """One shared name of 200 MB on a million rows, all with the same value."""
    write_xlsx(path, sheet('<row r="%d"><c r="A%d" t="s"><v>0</v></c><c r="B%d" t="s"><v>1</v></c>'
                           '</row>' % (r, r, r) for r in range(1, rows + 1)),
               shared(itertools.chain(["<si><t>"], repeated("n", name_bytes),
                                      ["</t></si><si><t>1,2,3</t></si>"])), level=9)


def xlsx_comments_in_text(path, megabytes=250):
    """A sheet of 250 MB whose one value text has a comment between every two components."""
    piece = "1,<!---->"
    write_xlsx(path, sheet(itertools.chain(
        ['<row r="1"><c r="A1" t="inlineStr"><is><t>n</t></is></c><c r="B1" t="inlineStr"><is><t>'],
        repeated(piece, (megabytes << 20) // len(piece)), ["1</t></is></c></row>"])), level=9)


def xlsx_comments_between_cells(path, rows=1_000_000):
    """A valid card of a million rows, 250 MB of sheet, with comments between its cells and
    inside every text."""
    c = "<!---->"
    row = ('<row r="%d">' + c * 8 + '<c r="A%d" t="inlineStr"><is><t>n' + c * 4 + '%d</t></is></c>'
           + c * 8 + '<c r="B%d" t="inlineStr"><is><t>%d,' + c * 2 + '0,' + c * 2 + '0</t></is></c>'
           '</row>')
    write_xlsx(path, sheet(row % (r, r, r, r, r % 256) for r in range(1, rows + 1)), level=9)


def declarations_card(count):
    """A valid card whose sheet has an element the reader ignores with `count` namespace
    declarations."""
    yield '<worksheet xmlns="%s"><x:ext xmlns:x="urn:x"' % MAIN_NS
    for start in range(0, count, 50_000):
        yield "".join(' xmlns:p%d="urn:p%d"' % (i, i) for i in range(start, min(count, start + 50_000)))
    yield '/><sheetData>'
    for r, rgb in enumerate(("255,0,0", "0,255,0", "0,0,255"), 1):
        yield ('<row r="%d"><c r="A%d" t="inlineStr"><is><t>c%d</t></is></c><c r="B%d" '
               't="inlineStr"><is><t>%s</t></is></c></row>' % (r, r, r, r, rgb))
    yield "</sheetData></worksheet>"


def xlsx_declarations_1000(path):
    """A valid card with an element of 1,000 namespace declarations."""
    write_xlsx(path, declarations_card(1000))


def xlsx_declarations_10m(path):
    """The same with ten million declarations on that element."""
    write_xlsx(path, declarations_card(10_000_000), level=9)


def xlsx_empty_shared_strings(path, count=53_000_000, compression=zipfile.ZIP_BZIP2):
    """Millions of empty shared strings in a part of a few KB."""
    write_xlsx(path, sheet(['<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr">'
                            '<is><t>1,2,3</t></is></c></row>']),
               shared("<si/>" for _ in range(count)), compression=compression, level=9)


def xlsx_empty_shared_strings_deflate(path):
    xlsx_empty_shared_strings(path, compression=zipfile.ZIP_DEFLATED)


def xlsx_namespaces(path, depth=1000, per_element=500):
    """Elements nested 1000 deep, each declaring 500 namespaces with long names."""
    uri = "urn:" + "u" * 90

    def chunks():
        yield '<worksheet xmlns="%s">' % MAIN_NS
        for d in range(depth):
            yield "<x:e%d xmlns:x=\"urn:x\" %s>" % (d, " ".join(
                'xmlns:p%d="%s%d"' % (i, uri, i) for i in range(per_element)))
        for d in reversed(range(depth)):
            yield "</x:e%d>" % d
        yield "</worksheet>"

    write_xlsx(path, chunks())


def zip_many_entries(path, count=2_000_000):
    """A zip package whose central directory holds millions of entries."""
    locals_, central = bytearray(), bytearray()
    for i in range(count):
        name = b"e/%07d" % i
        offset = len(locals_)
        locals_ += struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, 0, 0, 0, 0, 0, 0, len(name), 0)
        locals_ += name
        central += struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, 0, 0, 0, 0, 0, 0, 0,
                               len(name), 0, 0, 0, 0, 0, offset)
        central += name
    entries = min(count, 0xFFFF)
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, entries, entries, len(central), len(locals_), 0)
    if count > 0xFFFF:
        zip64_end = struct.pack("<IQHHIIQQQQ", 0x06064B50, 44, 45, 45, 0, 0, count, count,
                                len(central), len(locals_))
        locator = struct.pack("<IIQI", 0x07064B50, 0, len(locals_) + len(central), 1)
        end = zip64_end + locator + struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 0xFFFF, 0xFFFF,
                                                0xFFFFFFFF, 0xFFFFFFFF, 0)
    with open(path, "wb") as f:
        f.write(locals_ + central + end)


def xlsx_chinese_1m(path, count=1_000_000):
    """A valid card: a million colours with 60-character Chinese names as inline strings, laid
    out as xlsxwriter's constant_memory mode writes them."""
    base = "中国传统颜色名字" * 8

    def rows():
        for i in range(count):
            rgb = (i * 2654435761) & 0xFFFFFF
            name = base[:52] + "".join("零一二三四五六七八九"[int(c)] for c in "%08d" % i)
            yield ('<row r="%d"><c r="A%d" t="inlineStr"><is><t>%s</t></is></c>'
                   '<c r="B%d" t="inlineStr"><is><t>%d,%d,%d</t></is></c></row>'
                   % (i + 1, i + 1, name, i + 1, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF))

    write_xlsx(path, sheet(rows()), level=1)


def big_1gib(path):
    """A file at the 1 GiB cap: a zip signature, then nothing (sparse)."""
    with open(path, "wb") as f:
        f.write(b"PK\3\4")
        f.truncate(1 << 30)


# ---- .xls --------------------------------------------------------------------------------------

def continued(record_id, payload_pieces, limit=8224):
    """A record and the CONTINUE records it runs into, cut between pieces."""
    fx = xls_writer()
    records, current, first = [], bytearray(), True
    for piece in payload_pieces:
        if len(current) + len(piece) > limit:
            records.append(fx.rec(record_id if first else 0x003C, bytes(current)))
            current, first = bytearray(), False
        current += piece
    records.append(fx.rec(record_id if first else 0x003C, bytes(current)))
    return b"".join(records)


def xls_workbook(path, cell_records, globals_records=()):
    fx = xls_writer()
    stream = fx.one_sheet(8, cell_records, list(globals_records))
    with open(path, "wb") as f:
        # 4096-byte sectors: the FAT of a large stream then fits the header's DIFAT.
        f.write(fx.compound_file([("Workbook", stream)], sector_shift=12)[0])


def xls_shared_value(path, rows=65_535, components=16_384):
    """Many rows sharing one SST string of 16,384 components (the longest a cell holds)."""
    fx = xls_writer()
    value = ",".join(["1"] * components)
    chars = value.encode("latin-1")
    # A string longer than a record is continued, each CONTINUE opening with its option byte.
    head = struct.pack("<IIHB", rows, 1, len(chars), 0)
    pieces = [head + chars[:8224 - len(head)]]
    rest = chars[8224 - len(head):]
    records = [fx.rec(0x00FC, pieces[0])]
    while rest:
        records.append(fx.rec(0x003C, b"\0" + rest[:8223]))
        rest = rest[8223:]
    cells = []
    for r in range(rows):
        cells.append(fx.label8(r, 0, "c%d" % r))
        cells.append(fx.labelsst(r, 1, 0))
    xls_workbook(path, cells, [b"".join(records)])


def xls_empty_sst(path, count=10_000_000):
    """Ten million empty shared strings."""
    fx = xls_writer()
    empty = struct.pack("<HB", 0, 0)
    sst = continued(0x00FC, [struct.pack("<II", count, count)] + [empty] * count)
    xls_workbook(path, [fx.labelsst(0, 0, 0), fx.label8(0, 1, "1,2,3")], [sst])


def xls_mulrk(path, megabytes=106):
    """MULRK records of the longest kind filling 106 MB: millions of number cells."""
    fx = xls_writer()
    per_record = (8224 - 6) // 6
    raw = fx.rk_integer(1)
    records, row = [], 0
    while len(records) * 8228 < megabytes << 20:
        records.append(fx.mulrk(row % 65536, 0, [raw] * per_record))
        row += 1
    xls_workbook(path, records)


def xls_v4_size_2_64(path):
    """Version 4 compound file whose Workbook size lies within 4095 of 2^64."""
    with open(os.path.join(ROOT, "tests/fixtures/xls/v4_stream_size_near_2_64.xls"), "rb") as f:
        data = f.read()
    with open(path, "wb") as f:
        f.write(data)


CASES = {
    "xls_v4_size_2_64.xls": xls_v4_size_2_64,
    "xlsx_shared_value.xlsx": xlsx_shared_value,
    "xls_shared_value.xls": xls_shared_value,
    "xlsx_long_name.xlsx": xlsx_long_name,
    "xlsx_nan_names.xlsx": xlsx_nan_names,
    "xlsx_nan_names_1m.xlsx": xlsx_nan_names_1m,
    "xlsx_comments.xlsx": xlsx_comments,
    "xlsx_comment_run.xlsx": xlsx_comment_run,
    "xlsx_one_char_text.xlsx": xlsx_one_char_text,
    "xlsx_long_value.xlsx": xlsx_long_value,
    "xlsx_long_value_letter.xlsx": xlsx_long_value_letter,
    "xlsx_shared_long_value_1m.xlsx": xlsx_shared_long_value_1m,
    "xlsx_shared_long_name_1m.xlsx": xlsx_shared_long_name_1m,
    "xlsx_comments_in_text.xlsx": xlsx_comments_in_text,
    "xlsx_comments_between_cells.xlsx": xlsx_comments_between_cells,
    "xlsx_empty_shared_strings.xlsx": xlsx_empty_shared_strings,
    "xlsx_empty_shared_strings_deflate.xlsx": xlsx_empty_shared_strings_deflate,
    "xlsx_namespaces.xlsx": xlsx_namespaces,
    "xlsx_declarations_1000.xlsx": xlsx_declarations_1000,
    "xlsx_declarations_10m.xlsx": xlsx_declarations_10m,
    "zip_many_entries.xlsx": zip_many_entries,
    "xls_empty_sst.xls": xls_empty_sst,
    "xls_mulrk.xls": xls_mulrk,
    "big_1gib.xlsx": big_1gib,
    "xlsx_chinese_1m.xlsx": xlsx_chinese_1m,
}
__doc__ += "".join("  %s: %s\n" % (name, " ".join(f.__doc__.split())) for name, f in CASES.items()
                   if f.__doc__)


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name in sys.argv[2:] or CASES:
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            CASES[name](path + ".part")
            os.replace(path + ".part", path)
        print(path)


if __name__ == "__main__":
    main()
