// Texts in code pages and UTF-16 to UTF-8, as .xls workbooks hold them (BIFF5 and BIFF8).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/text/code_pages.h"

namespace velquor {
namespace {

struct DecodeCase {
    std::uint16_t code_page;
    std::string bytes;
    std::string utf8;
};

void PrintTo(const DecodeCase& c, std::ostream* out) { *out << c.code_page << " " << c.utf8; }

class CodePage : public testing::TestWithParam<DecodeCase> {};

TEST_P(CodePage, DecodesToUtf8) {
    const DecodeCase& c = GetParam();
    const auto* data = reinterpret_cast<const unsigned char*>(c.bytes.data());
    EXPECT_EQ(decode_code_page(std::span(data, c.bytes.size()), c.code_page), c.utf8);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, CodePage,
    testing::Values(DecodeCase{1252, "Caf\xe9 \x80\x93q\x94", "Café €“q”"},
                    DecodeCase{32769, "\xe9", "é"},  // Excel's number for Windows-1252
                    DecodeCase{367, "plain", "plain"},
                    DecodeCase{1252, std::string("\x81", 1),
                               "\uFFFD"},  // undefined in Windows-1252
                    DecodeCase{1251, "\xc0\xff", "Ая"}, DecodeCase{437, "\xe9", "Θ"},
                    DecodeCase{10000, "\x8e\xa5", "é•"},
                    DecodeCase{32768, "\x8e", "é"},  // Excel's number for Mac Roman
                    // GBK: pairs at both ends of the table, the euro sign of Windows' 936, an
                    // undefined pair whose trail byte is ASCII (kept), a lead byte at the end.
                    DecodeCase{936, "\xd6\xd0\xb9\xfa Red", "中国 Red"},
                    DecodeCase{936, "\x81\x40\xfe\x4f", "丂﨩"}, DecodeCase{936, "\x80", "€"},
                    DecodeCase{936, "\xa2\x41", "\uFFFDA"}, DecodeCase{936, "x\xd6", "x\uFFFD"},
                    // UTF-16LE: a surrogate pair, a lone surrogate, an odd byte at the end.
                    DecodeCase{1200, std::string("\x3d\xd8\x00\xde\x00\xd8x\x00", 8), "😀\uFFFDx"},
                    DecodeCase{1200, std::string("A\x00\x42", 3), "A\uFFFD"},
                    // A code page without a table still reads plain ASCII.
                    DecodeCase{949, "Red 255", "Red 255"}));

TEST(CodePage, NonAsciiTextInAnUnknownCodePageHasNoValue) {
    const unsigned char korean[] = {0xB0, 0xA1};
    EXPECT_EQ(decode_code_page(korean, 949), std::nullopt);
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
    struct Case {
        std::vector<char16_t> units;
        std::string utf8;
    };
    for (const Case& c : {Case{{0xD83D, 0xDE00}, "😀"}, Case{{0xDE00, 0xD83D}, "\uFFFD\uFFFD"},
                          Case{{u'a', 0xD83D}, "a\uFFFD"}, Case{{0xDC00, u'b'}, "\uFFFDb"},
                          Case{{0x00FC, 0x4E2D, 0xFFFF}, "ü中\uFFFF"}}) {
        std::string out;
        append_utf16(out, c.units);
        EXPECT_EQ(out, c.utf8);
    }
}

}  // namespace
}  // namespace velquor
