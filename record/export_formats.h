// The record as the files other programs open: CSV for spreadsheets, GIMP's palette (.gpl, read
// by Inkscape and Krita too), Adobe Swatch Exchange (.ase) and a plain text list. Each writer
// gives the file's bytes; saving them is save_file's.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/colour8.h"
#include "record/record_entry.h"

namespace velquor::record {

// One colour as every export writes it.
struct ExportRow {
    std::string name;  // entry_name
    std::string card;  // empty for a pick not named
    Colour8 colour;
    std::optional<double> delta_e;  // between the colour and the card's name for it
};

ExportRow export_row(const Entry& entry);
std::vector<ExportRow> export_rows(const std::vector<Entry>& entries);

// The columns name, card, R, G, B, hex, ΔE (one decimal, empty for none), each field quoted
// where it holds a comma, a quote or a line break; no line end.
std::string csv_line(const ExportRow& row);
// UTF-8 with a byte-order mark, so that the spreadsheet programs of Windows read Chinese right;
// a header line, then a line a colour, each ended by CR LF.
std::string csv_file(const std::vector<ExportRow>& rows);

// "GIMP Palette", its name, then "R G B<TAB>name" a colour; line breaks in a name become blanks.
std::string gpl_file(const std::vector<ExportRow>& rows, std::string_view palette_name);

// Adobe Swatch Exchange 1.0: one RGB colour block a colour, its name in UTF-16 (big-endian,
// with its terminating zero) and the components as 32-bit floats from 0 to 1.
std::string ase_file(const std::vector<ExportRow>& rows);

// A line a colour: name, "#RRGGBB", "R, G, B", the card and "ΔE 2.9", parted by tabs.
std::string text_file(const std::vector<ExportRow>& rows);

// The formats of "导出…", in the order the dialog offers them.
enum class ExportFormat { csv, gpl, ase, text };
struct ExportFormatInfo {
    ExportFormat format;
    std::string_view extension;     // without its dot
    std::string_view dialog_label;  // what the save dialog calls its files (UTF-8)
};
inline constexpr std::array<ExportFormatInfo, 4> kExportFormats{{
    {ExportFormat::csv, "csv", "CSV 表格（UTF-8）"},
    {ExportFormat::gpl, "gpl", "GIMP 调色板（GIMP、Inkscape、Krita）"},
    {ExportFormat::ase, "ase", "Adobe 色板交换文件"},
    {ExportFormat::text, "txt", "文本文件"},
}};

// The file of `format` for `entries`; `palette_name` names the palette where the format has one.
std::string export_file(ExportFormat format, const std::vector<Entry>& entries,
                        std::string_view palette_name);

}  // namespace velquor::record
