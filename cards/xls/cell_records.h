// The records of a worksheet that hold cell values, turned into cells.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "cards/sheet/sheet_builder.h"
#include "cards/xls/biff_records.h"
#include "cards/xls/byte_reader.h"

namespace velquor::cards::xls {

// An RK number: a 30-bit integer or the high bits of a double, possibly divided by 100.
double decode_rk(std::uint32_t rk);

// How many cells a record can add to the sheet: room to reserve before the records are read.
std::size_t cell_capacity(const Record& record);

// Feeds the records of one worksheet (nested substreams already left out) into `sheet`.
// Shared strings are the first `shared_count` texts of the sheet; other texts are appended.
class CellRecordReader {
  public:
    CellRecordReader(BiffVersion version, std::uint16_t code_page, std::uint32_t shared_count,
                     SheetBuilder& sheet);

    // `records` is positioned after `record`, for the CONTINUE records of a STRING.
    void take(const Record& record, RecordStream& records);

  private:
    struct Position {
        std::uint32_t row = 0;
        std::uint32_t col = 0;
    };

    void take_formula(Position at, std::span<const unsigned char> result);
    void take_string(const Record& record, RecordStream& records);
    std::string read_text(ByteReader& reader);

    BiffVersion version_;
    std::uint16_t code_page_;
    std::uint32_t shared_count_;
    SheetBuilder& sheet_;
    // A formula whose cached string is held by the STRING record that follows it.
    std::optional<Position> pending_string_;
};

}  // namespace velquor::cards::xls
