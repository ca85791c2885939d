// Text conversions to UTF-8: UTF-16 and Latin-1 (BIFF8 strings) and the code pages of BIFF5.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace velquor::cards::xls {

// UTF-16 code units to UTF-8; a surrogate without its partner becomes U+FFFD.
void append_utf16(std::string& out, std::span<const char16_t> units);

// Bytes of text in a workbook's code page (the CODEPAGE record) to UTF-8. Covers ASCII, the
// Windows and DOS single-byte code pages, Mac Roman, GBK (936) and UTF-16 (1200). Text in any
// other code page is accepted while it is plain ASCII; otherwise throws CardError, since its
// characters cannot be told.
std::string decode_code_page(std::span<const unsigned char> bytes, std::uint16_t code_page);

}  // namespace velquor::cards::xls
