// "转换为色卡…": the two common layouts written as cards in the program's layout, read back by
// the program's reader with every name and colour; the original workbook left as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cards/card_loader.h"
#include "core/error.h"
#include "record/layout_conversion.h"
#include "record/xlsx/xlsx_card_writer.h"

namespace velquor::record {
namespace {

std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(LayoutConversion, BothLayoutsBecomeCardsTheProgramReads) {
    for (const char* file : {"three_columns.xlsx", "hex_after_value.xlsx"}) {
        SCOPED_TRACE(file);
        const std::string original =
            std::string(VELQUOR_SOURCE_DIR "/tests/fixtures/record/") + file;
        const std::string before = bytes_of(original);
        const std::string card =
            (std::filesystem::temp_directory_path() / (std::string("converted-") + file)).string();
        write_card_xlsx(card, converted_card(original));
        const ColourIndex read = cards::load_card(card);
        ASSERT_EQ(read.size(), 3u);
        EXPECT_EQ(read.name(0), NameView("外墙"));
        EXPECT_EQ(read.rgb(0), (ColourValue{200, 100, 50}));
        EXPECT_EQ(read.name(2), NameView("踢脚线"));
        EXPECT_EQ(read.rgb(2), (ColourValue{20, 20, 20}));
        EXPECT_EQ(bytes_of(original), before);
    }
    // A card in the card layout is no other layout.
    EXPECT_THROW(converted_card(VELQUOR_SOURCE_DIR "/bin/中国传统颜色.xlsx"), Error);
}

}  // namespace
}  // namespace velquor::record
