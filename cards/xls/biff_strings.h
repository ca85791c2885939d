// Strings as BIFF stores them: BIFF8 Unicode strings, which may run on into CONTINUE records,
// and BIFF5 byte strings in the workbook's code page.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "cards/xls/byte_reader.h"

namespace velquor::cards::xls {

// Reads a record's payload and the payloads of its CONTINUE records as one sequence of bytes,
// except inside a string's characters: there each CONTINUE begins with a new option byte that
// says whether the rest of the characters are stored in one byte or two.
class ContinuedReader {
  public:
    explicit ContinuedReader(std::vector<std::span<const unsigned char>> segments);

    bool at_end();
    std::size_t remaining() const;  // bytes left in all segments
    std::uint8_t u8();
    std::uint16_t u16();
    std::uint32_t u32();
    void skip(std::size_t count);

    // A BIFF8 string (XLUnicodeRichExtendedString): a 16-bit character count (8-bit when
    // `short_length`), the option byte, the characters, then rich-text runs and phonetic data,
    // which are skipped. Returns UTF-8.
    std::string unicode_string(bool short_length = false);

  private:
    bool advance();  // to the next segment that holds bytes; false when none is left
    void characters(std::size_t count, bool two_bytes);

    std::vector<std::span<const unsigned char>> segments_;
    std::size_t segment_ = 0;
    std::size_t pos_ = 0;
    std::vector<char16_t> units_;  // reused for each string
};

// A BIFF8 string within a single record.
std::string read_unicode_string(ByteReader& reader);

// A BIFF5 string: a 16-bit byte count (8-bit when `short_length`) and bytes in `code_page`.
std::string read_byte_string(ByteReader& reader, std::uint16_t code_page,
                             bool short_length = false);

}  // namespace velquor::cards::xls
