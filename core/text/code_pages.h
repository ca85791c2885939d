// Text conversions to UTF-8: UTF-16, and the single-byte and GBK code pages older programs wrote
// their texts in (an .xls workbook's CODEPAGE record names one).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace velquor {

// UTF-16 code units to UTF-8; a surrogate without its partner becomes U+FFFD.
void append_utf16(std::string& out, std::span<const char16_t> units);

// Bytes of text in a Windows code page number to UTF-8. Covers ASCII, the Windows and DOS
// single-byte code pages, Mac Roman, GBK (936) and UTF-16 (1200), under Excel's numbers for them
// too. Text in any other code page is taken while it is plain ASCII; otherwise there is no value,
// since its characters cannot be told.
std::optional<std::string> decode_code_page(std::span<const unsigned char> bytes,
                                            std::uint16_t code_page);

}  // namespace velquor
