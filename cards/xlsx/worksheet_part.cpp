/*
 * Turns the XML events of a worksheet part into cells of a SheetBuilder. Flags record how deep the
 * parse is (sheetData, row, cell, then <v> or <is>), and on_start accepts an element just where
 * its parent's flag is set. A cell's position and type come from its start tag, its content
 * gathers in value_ or inline_, and end_cell decides at the end tag whether there is a cell to
 * add. Shared strings must be in the builder before this runs, because cells refer to them by
 * index.
 */
#include "cards/xlsx/worksheet_part.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cards/xlsx/cell_reference.h"
#include "cards/xlsx/cell_values.h"
#include "cards/xlsx/iso_date.h"
#include "cards/xlsx/ooxml_namespaces.h"
#include "cards/xlsx/rich_text.h"
#include "cards/xml/escapes.h"

namespace velquor::cards::xlsx {
namespace {

enum class CellType : std::uint8_t {
    Number,
    SharedString,
    InlineString,
    FormulaString,
    Boolean,
    Error,
    Date
};

// A short cell, <c r="B7" t="s"><v>12</v></c>, is some 30 bytes of XML.
constexpr std::uint64_t kBytesPerCellHint = 32;

// Maps the t attribute to a type. A missing t arrives as an empty view and means a number, as
// t="n" does; an unknown one throws instead of being read as a number.
CellType cell_type(std::string_view t) {
    if (t == "s") return CellType::SharedString;
    if (t == "n" || t.empty()) return CellType::Number;
    if (t == "str") return CellType::FormulaString;
    if (t == "inlineStr") return CellType::InlineString;
    if (t == "b") return CellType::Boolean;
    if (t == "e") return CellType::Error;
    if (t == "d") return CellType::Date;
    throw CardError("unknown cell type t=\"" + quoted_value(t) + "\"");
}

// Those inside an inline string are RichText's.
enum Element : xml::ElementCode {
    kOther,
    // Starts past RichText's own codes, so that on_end can tell the two sets apart: a code not
    // listed in its switch goes to inline_.
    kSheetData = RichText::kFirstFreeCode,
    kRow,
    kCell,
    kValue,
    kInline,
};

class WorksheetHandler final : public xml::XmlHandler {
  public:
    WorksheetHandler(const WorksheetContext& context, SheetBuilder& sheet)
        : context_(context), sheet_(sheet) {}

    xml::ElementCode on_start(const xml::XmlName& name,
                              const xml::XmlAttributes& attributes) override {
        if (name.ns != kSpreadsheetMl) return kOther;
        const std::string_view local = name.local;
        // The innermost state is tested first, because the outer flags stay set inside a cell:
        // in_row_ and in_sheet_data_ are still true there.
        if (in_cell_) {
            // Inside <is> a v belongs to the rich text, not to the cell. Clearing value_ here
            // means that a repeated <v> replaces the earlier one.
            if (local == "v" && !in_inline_) {
                in_value_ = true;
                has_value_ = true;
                value_.clear();
                return kValue;
            }
            if (local == "is") {
                in_inline_ = true;
                has_inline_ = true;
                inline_.begin();
                return kInline;
            }
            // RichText picks the code itself, and it comes back to inline_.end through the default
            // case of on_end.
            if (in_inline_) return inline_.start(local);
        } else if (in_row_) {
            if (local == "c") {
                start_cell(attributes);
                return kCell;
            }
        } else if (in_sheet_data_) {
            if (local == "row") {
                start_row(attributes);
                return kRow;
            }
        } else if (local == "sheetData") {
            in_sheet_data_ = true;
            return kSheetData;
        }
        return kOther;
    }

    void on_end(xml::ElementCode element) override {
        switch (element) {
            case kCell:
                end_cell();
                break;
            case kValue:
                in_value_ = false;
                break;
            case kInline:
                in_inline_ = false;
                break;
            case kRow:
                in_row_ = false;
                break;
            case kSheetData:
                in_sheet_data_ = false;
                break;
            default:
                inline_.end(element);
                break;
        }
    }

    void on_text(std::string_view text) override {
        if (in_value_) {
            // Text comes in pieces of any size, so the limit is tested against the sum before each
            // append. With 10 bytes held and 5 arriving, 15 is checked.
            KeptBudget::check_text_length(value_.size() + text.size());
            value_.append(text);
        } else {
            inline_.characters(text);
        }
    }

  private:
    void start_row(const xml::XmlAttributes& attributes) {
        in_row_ = true;
        // Puts the first cell without a reference in column 0, as last_col_ + 1.
        last_col_ = -1;
        if (const auto r = attributes.unqualified("r")) {
            const auto number = parse_index(*r);
            // Zero is refused here, as the subtraction below would turn it into row -1. Valid
            // numbers run from 1 to kMaxRows: r="7" is stored as 6, and a following row without r
            // becomes 7.
            if (!number || *number < 1 || *number > kMaxRows)
                throw CardError("row number \"" + quoted_value(*r) + "\" is not valid");
            row_ = static_cast<std::int64_t>(*number) - 1;
        } else {
            ++row_;  // rows without r follow the previous one
            if (row_ >= static_cast<std::int64_t>(kMaxRows))
                throw CardError("more rows than a sheet can hold");
        }
    }

    void start_cell(const xml::XmlAttributes& attributes) {
        in_cell_ = true;
        // value_ may still hold the previous cell's text, so it means something just when
        // has_value_ is true.
        has_value_ = false;
        has_inline_ = false;
        // One pass for both attributes a cell's reading needs (no tag names one twice).
        std::optional<std::string_view> r, t;
        for (const xml::XmlAttribute& attribute : attributes) {
            // Skipping names that are not one character long also keeps local[0] below within
            // bounds.
            if (attribute.name.ns != xml::Namespace::None || attribute.name.local.size() != 1)
                continue;
            if (attribute.name.local[0] == 'r') r = attribute.value;
            if (attribute.name.local[0] == 't') t = attribute.value;
        }
        // An explicit reference supplies both row and column; row_ serves the cells that have
        // none.
        if (r) {
            if (!parse_cell_reference(*r, position_))
                throw CardError("cell reference \"" + quoted_value(*r) + "\" is not valid");
        } else {
            // Cells without r follow the previous cell of the row.
            if (row_ < 0 || last_col_ + 1 >= static_cast<std::int64_t>(kMaxColumns))
                throw CardError("a cell without reference lies outside the sheet");
            position_ = {static_cast<std::uint32_t>(row_),
                         static_cast<std::uint32_t>(last_col_ + 1)};
        }
        // Explicit references move the count too: after a cell at C5 (column 2), one without r
        // lands in column 3, which is D.
        last_col_ = position_.col;
        try {
            type_ = cell_type(t.value_or(std::string_view()));
        } catch (const CardError& e) {
            throw CardError(
                e, "cell " + cell_reference(position_.row, position_.col) + ": " + e.what());
        }
    }

    void end_cell() {
        // Cleared before the early returns below, so that the row's next <c> is seen even when
        // this cell is dropped.
        in_cell_ = false;
        Cell cell;
        cell.row = position_.row;
        cell.col = position_.col;
        switch (type_) {
            case CellType::SharedString: {
                const std::string_view index_text = trim_xml_space(value_);
                if (!has_value_ || index_text.empty()) return;  // <v/>: no value
                const auto index = parse_index(index_text);
                // With 3 shared strings, indexes 0 to 2 pass. An accepted index goes into
                // cell.text unchanged, because the shared strings are the first texts of the
                // sheet.
                if (!index || *index >= context_.shared_string_count) {
                    fail("shared string index \"" + quoted_value(index_text) +
                         "\" is out of range (" + std::to_string(context_.shared_string_count) +
                         " shared strings)");
                }
                cell.kind = CellKind::Text;
                cell.text = static_cast<std::uint32_t>(*index);
                break;
            }
            case CellType::InlineString:
            case CellType::FormulaString:
                // <is> wins when both are present. Unlike the other types, a text cell with an
                // empty <v> is still added, as an empty text; it is dropped just when it has
                // neither element.
                if (!has_inline_) {
                    if (!has_value_) return;  // no <is>, or a formula never calculated
                    // Some writers put an inline string in <v> instead of <is>.
                    unescaped_.clear();
                    xml::append_unescaped(unescaped_, value_);
                }
                cell.kind = CellKind::Text;
                cell.text = sheet_.add_string(has_inline_ ? inline_.text() : unescaped_);
                break;
            default:
                // A blank value means an empty cell, so it is dropped before set_number, where it
                // would have to be parsed.
                if (!has_value_ || trim_xml_space(value_).empty()) return;
                set_number(cell);
                break;
        }
        sheet_.add_cell(cell);
    }

    // Fills kind and number for the types end_cell leaves to its default: numbers, booleans,
    // errors and dates. The value is known not to be blank.
    void set_number(Cell& cell) {
        switch (type_) {
            case CellType::Boolean:
                cell.kind = CellKind::Boolean;
                try {
                    cell.number = parse_xml_boolean(value_, "boolean value") ? 1 : 0;
                } catch (const CardError& e) {
                    // Thrown again through fail so that the message names the cell, which
                    // parse_xml_boolean does not know.
                    fail(e.what());
                }
                break;
            case CellType::Error:
                cell.kind = CellKind::Error;
                cell.number = error_code(value_);
                break;
            case CellType::Date: {
                // The date is text here, so the workbook's date system is needed to make a serial
                // of it. Plain numbers are stored as they stand, whatever date1904 says.
                const auto serial = iso_date_serial(value_, context_.date1904);
                if (!serial) fail("\"" + quoted_value(value_) + "\" is not an ISO 8601 date");
                cell.kind = CellKind::Date;
                cell.number = *serial;
                break;
            }
            default: {
                const auto number = parse_number(value_);
                if (!number) fail("\"" + quoted_value(value_) + "\" is not a number");
                cell.kind = CellKind::Number;
                cell.number = *number;
                break;
            }
        }
    }

    // Being noreturn matters to the callers, which dereference their optional right after an if
    // that ends in fail.
    [[noreturn]] void fail(const std::string& message) const {
        throw CardError("cell " + cell_reference(position_.row, position_.col) + ": " + message);
    }

    // Both are references, so the context and the builder must outlive the handler.
    const WorksheetContext& context_;
    SheetBuilder& sheet_;

    bool in_sheet_data_ = false;
    bool in_row_ = false;
    bool in_cell_ = false;
    bool in_value_ = false;   // inside <v>
    bool in_inline_ = false;  // inside <is>

    // Starting at -1 lets a first row without r become row 0.
    std::int64_t row_ = -1;  // current row, 0-based
    std::int64_t last_col_ = -1;
    CellPosition position_;
    CellType type_ = CellType::Number;
    bool has_value_ = false;
    bool has_inline_ = false;
    std::string value_;      // text of <v>
    RichText inline_;        // the text of <is>
    std::string unescaped_;  // an inline string given in <v>, decoded
};

}  // namespace

// Cells go straight into `sheet` as their end tags arrive. The size hint merely sets the
// reservation: 3,200,000 bytes reserve room for 100,000 cells.
void read_worksheet(const xml::PartReading& part, const WorksheetContext& context,
                    SheetBuilder& sheet) {
    // A cell takes about kBytesPerCellHint bytes of XML or more; reserving from the declared
    // size saves the copies of a growing vector on large cards, and pages never touched cost
    // nothing when the declaration lies.
    sheet.reserve_cells(part.size_hint / kBytesPerCellHint);
    xml::read_xml_part(part, sheet, [&] { return WorksheetHandler(context, sheet); });
}

}  // namespace velquor::cards::xlsx
