/*
 * Turns the cell records of a worksheet into calls on a SheetBuilder. take() must get the records
 * in stream order; it decodes those that stand for a cell and ignores the others. The state
 * carried from one call to the next is `pending_string_`: a FORMULA with a text result leaves its
 * position there, and the STRING record that follows supplies the text.
 */
#include "cards/xls/cell_records.h"

#include <cstring>
#include <string>

#include "cards/xls/biff_strings.h"
#include "cards/xls/byte_reader.h"

namespace velquor::cards::xls {
namespace {

// The cached result of a FORMULA record: a double, unless its last two bytes are 0xFFFF; then
// its first byte tells the kind.
enum FormulaResultType : std::uint8_t { kString = 0, kBoolean = 1, kError = 2, kEmptyString = 3 };

// The records that stand for a cell, named for error messages; nullptr for any other.
const char* cell_record_name(std::uint16_t type) {
    namespace id = record_id;
    switch (type) {
        case id::kLabelSst:
            return "LABELSST record";
        case id::kLabel:
            return "LABEL record";
        case id::kRString:
            return "RSTRING record";
        case id::kNumber:
            return "NUMBER record";
        case id::kRk:
            return "RK record";
        case id::kMulRk:
            return "MULRK record";
        case id::kBoolErr:
            return "BOOLERR record";
        case id::kFormula:
        case id::kFormulaBiff4:
            return "FORMULA record";
        case id::kBlank:
            return "BLANK record";
        case id::kMulBlank:
            return "MULBLANK record";
        default:
            return nullptr;
    }
}

}  // namespace

// Bit 1 tells an integer from a double and bit 0 asks for division by 100. For 0xC0E7 both are
// set: the upper 30 bits are 12345, so the result is 123.45.
double decode_rk(std::uint32_t rk) {
    double value;
    if (rk & 0x02) {
        // The shift is made on a signed value to keep the sign: 0xFFFFFFFE gives -1.
        value = static_cast<double>(static_cast<std::int32_t>(rk) >> 2);
    } else {
        // With the flag bits cleared, the rest is the upper half of a double whose lower half is
        // zero: 0x3FF00000 gives 1.0.
        const std::uint64_t bits = static_cast<std::uint64_t>(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) ? value / 100 : value;
}

std::size_t cell_capacity(const Record& record) {
    namespace id = record_id;
    switch (record.id) {
        case id::kMulRk:
            // An upper bound, since row, column and last column are counted too. An 18-byte
            // payload gives 3 here, while take() adds its 2 cells.
            return record.data.size() / 6;
        case id::kLabelSst:
        case id::kLabel:
        case id::kRString:
        case id::kNumber:
        case id::kRk:
        case id::kBoolErr:
        case id::kFormula:
        case id::kFormulaBiff4:
            // A FORMULA counts even when its text comes later, so the STRING record itself counts
            // as 0.
            return 1;
        default:
            return 0;
    }
}

CellRecordReader::CellRecordReader(BiffVersion version, std::uint16_t code_page,
                                   std::uint32_t shared_count, SheetBuilder& sheet)
    : version_(version), code_page_(code_page), shared_count_(shared_count), sheet_(sheet) {}

std::string CellRecordReader::read_text(ByteReader& reader) {
    return version_ == BiffVersion::Biff8 ? read_unicode_string(reader)
                                          : read_byte_string(reader, code_page_);
}

void CellRecordReader::take_formula(Position at, std::span<const unsigned char> result) {
    // A double with these two bytes at 0xFF would be a NaN, so no ordinary number is taken for a
    // tagged result.
    if (result[6] != 0xFF || result[7] != 0xFF) {
        sheet_.add_number(at.row, at.col, CellKind::Number, load_f64(result.data()));
        return;
    }
    switch (result[0]) {
        // The enumerator of FormulaResultType, not the record id of the same name. Nothing is
        // added yet: if another cell record comes before the STRING, this cell gets no value.
        case kString:
            pending_string_ = at;
            break;
        case kBoolean:
            sheet_.add_number(at.row, at.col, CellKind::Boolean, result[2] != 0 ? 1 : 0);
            break;
        case kError:
            sheet_.add_number(at.row, at.col, CellKind::Error, result[2]);
            break;
        case kEmptyString:
            sheet_.add_text(at.row, at.col, {});
            break;
        default:
            break;  // no cached result
    }
}

void CellRecordReader::take_string(const Record& record, RecordStream& records) {
    if (!pending_string_) return;  // a STRING that belongs to no formula
    const Position at = *pending_string_;
    // Cleared at once, so a second STRING record in a row is ignored.
    pending_string_.reset();
    if (version_ == BiffVersion::Biff8) {
        std::vector<std::span<const unsigned char>> segments{record.data};
        // Moves `records` past the CONTINUE payloads, so the caller's next read starts behind the
        // whole string.
        records.take_continues(segments);
        ContinuedReader reader(std::move(segments));
        sheet_.add_text(at.row, at.col, reader.unicode_string());
    } else {
        ByteReader reader(record.data, "STRING record");
        sheet_.add_text(at.row, at.col, read_byte_string(reader, code_page_));
    }
}

void CellRecordReader::take(const Record& record, RecordStream& records) {
    namespace id = record_id;
    if (record.id == id::kString) {
        take_string(record, records);
        return;
    }
    const char* name = cell_record_name(record.id);
    if (name == nullptr) return;  // not a cell
    // Any other cell ends the wait for a formula's STRING record.
    pending_string_.reset();
    // Stands after the reset because a blank cell ends the wait as well.
    if (record.id == id::kBlank || record.id == id::kMulBlank) return;  // no value

    ByteReader reader(record.data, name);
    Position at;
    at.row = reader.u16();
    at.col = reader.u16();
    if (record.id == id::kMulRk) {
        // (XF index, RK) pairs from the first column on, then the last column, which the
        // record's length already tells.
        const std::size_t count = record.data.size() < 6 ? 0 : (record.data.size() - 6) / 6;
        // The size test above keeps the unsigned subtraction from wrapping; a payload with only
        // row and column adds no cells.
        for (std::uint32_t i = 0; i < count; ++i) {
            reader.u16();  // XF index
            sheet_.add_number(at.row, at.col + i, CellKind::Number, decode_rk(reader.u32()));
        }
        return;
    }
    reader.u16();  // XF index
    switch (record.id) {
        case id::kLabelSst: {
            const std::uint32_t index = reader.u32();
            // Other texts are appended behind the shared ones, so an index past the count could
            // silently pick up the text of another cell.
            if (index >= shared_count_)
                throw CardError("a cell refers to shared string " + std::to_string(index) + " of " +
                                std::to_string(shared_count_));
            sheet_.add_shared(at.row, at.col, index);
            break;
        }
        case id::kLabel:
        case id::kRString:
            // Whatever the record holds behind its text is left unread.
            sheet_.add_text(at.row, at.col, read_text(reader));
            break;
        case id::kNumber:
            sheet_.add_number(at.row, at.col, CellKind::Number, reader.f64());
            break;
        case id::kRk:
            sheet_.add_number(at.row, at.col, CellKind::Number, decode_rk(reader.u32()));
            break;
        case id::kBoolErr: {
            const std::uint8_t value = reader.u8();
            // The flag that tells an error code from a Boolean comes after the value, so the value
            // has to be read first.
            if (reader.u8() != 0) {
                sheet_.add_number(at.row, at.col, CellKind::Error, value);
            } else {
                sheet_.add_number(at.row, at.col, CellKind::Boolean, value != 0 ? 1 : 0);
            }
            break;
        }
        default:  // FORMULA
            // Throws when fewer than 8 bytes are left, which is what lets take_formula() index the
            // result unchecked. The formula itself is not read.
            take_formula(at, reader.take(8));
            break;
    }
}

}  // namespace velquor::cards::xls
