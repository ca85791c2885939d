/*
 * Turns record entries into the bytes of four file formats. export_file first flattens the entries
 * into rows through export_row, so the formats agree on name, card, colour and ΔE, then hands the
 * rows to one writer. Each writer builds the whole file in a string and touches no disk. Names are
 * made fit for their format on the way: quoted for CSV, put on one line for the palette and the
 * text list, turned into UTF-16 for the swatch file.
 */
#include "record/export_formats.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "core/text/unicode_chars.h"

namespace velquor::record {
namespace {

std::string delta_e_text(double delta_e) {
    char text[32];
    // Rounding first sends halves away from zero: 0.25 becomes 2.5, then 3, and prints as 0.3,
    // where the format alone may round the exact half to 0.2.
    std::snprintf(text, sizeof text, "%.1f", std::round(delta_e * 10) / 10);
    return text;
}

std::string csv_field(std::string_view text) {
    // A text a spreadsheet program would take for a formula ("=HYPERLINK(…)", "+1", "@SUM") is
    // written after an apostrophe, which keeps it a text there: a card's names come from anyone.
    std::string field;
    // front() needs a character, so the test for empty comes first.
    if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
        field = "'";
    field += text;
    // Quoting comes after the apostrophe, so that it lands inside the quotes: =A,B becomes
    // "'=A,B". A quote within the text is doubled.
    if (field.find_first_of(",\"\r\n") == std::string::npos) return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

// A name on one line: control characters as blanks.
std::string one_line(std::string_view name) {
    std::string line(name);
    // The cast matters where char is signed: the bytes of a Chinese name in UTF-8 would be
    // negative there, count as below 0x20 and turn into blanks.
    for (char& c : line)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return line;
}

void append_u16(std::string& out, std::uint16_t v) {
    // High byte first by shifting, so the result does not depend on the machine's byte order.
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v & 0xff);
}
void append_u32(std::string& out, std::uint32_t v) {
    append_u16(out, static_cast<std::uint16_t>(v >> 16));
    append_u16(out, static_cast<std::uint16_t>(v & 0xffff));
}

// UTF-16 code units of a UTF-8 text, a malformed byte as U+FFFD; at most `limit` units, never
// cutting a surrogate pair.
std::vector<std::uint16_t> utf16_units(std::string_view text, std::size_t limit) {
    std::vector<std::uint16_t> units;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t before = pos;
        char32_t c = unicode::next_code_point(text, pos).value_or(unicode::kReplacementCharacter);
        // Where the decoder did not move on, one byte is stepped over; without this the loop would
        // never end.
        if (pos == before) ++pos;
        if (c >= 0x10000) {
            if (units.size() + 2 > limit) break;
            // For U+1F600 the rest is 0xF600: its upper ten bits give 0xD83D, its lower ten
            // 0xDE00.
            c -= 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (c >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            if (units.size() + 1 > limit) break;
            units.push_back(static_cast<std::uint16_t>(c));
        }
    }
    return units;
}

std::string components(Colour8 c, std::string_view separator) {
    return std::to_string(c.r) + std::string(separator) + std::to_string(c.g) +
           std::string(separator) + std::to_string(c.b);
}

}  // namespace

ExportRow export_row(const Entry& entry) {
    ExportRow row{entry_name(entry), entry.card, entry.colour, std::nullopt};
    // The ΔE belongs to the card's name even where the row shows the user's own name instead.
    if (const RowName* named = card_name(entry)) row.delta_e = named->delta_e;
    return row;
}

std::vector<ExportRow> export_rows(const std::vector<Entry>& entries) {
    std::vector<ExportRow> rows;
    rows.reserve(entries.size());
    for (const Entry& entry : entries) rows.push_back(export_row(entry));
    return rows;
}

std::string csv_line(const ExportRow& row) {
    return csv_field(row.name) + ',' + csv_field(row.card) + ',' + components(row.colour, ",") +
           ',' + colour_text(row.colour, HexLetters::upper) + ',' +
           (row.delta_e ? delta_e_text(*row.delta_e) : std::string());
}

std::string csv_file(const std::vector<ExportRow>& rows) {
    std::string file = "\xEF\xBB\xBF名称,色卡,R,G,B,色值,ΔE\r\n";
    for (const ExportRow& row : rows) file += csv_line(row) + "\r\n";
    return file;
}

std::string gpl_file(const std::vector<ExportRow>& rows, std::string_view palette_name) {
    std::string file = "GIMP Palette\nName: " + one_line(palette_name) + "\nColumns: 0\n#\n";
    for (const ExportRow& row : rows) {
        // Three numbers of up to 255 take 11 characters and the terminating zero, which fits in
        // 16.
        char rgb[16];
        std::snprintf(rgb, sizeof rgb, "%3u %3u %3u", unsigned{row.colour.r},
                      unsigned{row.colour.g}, unsigned{row.colour.b});
        file += rgb;
        file += '\t';
        file += one_line(row.name);
        file += '\n';
    }
    return file;
}

std::string ase_file(const std::vector<ExportRow>& rows) {
    std::string file = "ASEF";
    append_u16(file, 1);  // version 1.0
    append_u16(file, 0);
    append_u32(file, static_cast<std::uint32_t>(rows.size()));
    for (const ExportRow& row : rows) {
        // The name's length is a 16-bit count that takes in the terminating zero.
        const std::vector<std::uint16_t> name = utf16_units(row.name, 0xFFFE);
        // Built apart because its byte count goes before it in the file. A name of three units
        // gives 2 + 6 + 2 for the name, 4 for the model, 12 for the floats and 2 for the type: 28.
        std::string block;
        // At the limit of 0xFFFE units this is 0xFFFF, the most 16 bits hold.
        append_u16(block, static_cast<std::uint16_t>(name.size() + 1));
        for (std::uint16_t unit : name) append_u16(block, unit);
        append_u16(block, 0);
        block += "RGB ";
        // The float's bits go out as an integer, high byte first: 255 gives 1.0, written 3F 80 00
        // 00.
        for (std::uint8_t component : {row.colour.r, row.colour.g, row.colour.b})
            append_u32(block, std::bit_cast<std::uint32_t>(static_cast<float>(component) / 255.0f));
        append_u16(block, 2);  // a global colour would be 0, a spot colour 1: this is a normal one
        append_u16(file, 0x0001);  // a colour entry
        append_u32(file, static_cast<std::uint32_t>(block.size()));
        file += block;
    }
    return file;
}

std::string text_file(const std::vector<ExportRow>& rows) {
    std::string file;
    for (const ExportRow& row : rows) {
        file += one_line(row.name) + '\t' + colour_text(row.colour, HexLetters::upper) + '\t' +
                components(row.colour, ", ");
        // Card and ΔE are written only where the row has them, so the line of a pick not yet named
        // ends after its components.
        if (!row.card.empty()) file += '\t' + one_line(row.card);
        if (row.delta_e) file += "\tΔE " + delta_e_text(*row.delta_e);
        file += '\n';
    }
    return file;
}

std::string export_file(ExportFormat format, const std::vector<Entry>& entries,
                        std::string_view palette_name) {
    const std::vector<ExportRow> rows = export_rows(entries);
    switch (format) {
        case ExportFormat::csv:
            return csv_file(rows);
        case ExportFormat::gpl:
            return gpl_file(rows, palette_name);
        case ExportFormat::ase:
            return ase_file(rows);
        case ExportFormat::text:
            return text_file(rows);
    }
    // Reached only by a value outside the enum.
    return {};
}

}  // namespace velquor::record
