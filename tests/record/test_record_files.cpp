// The record's files checked against each format's published layout: the card read back by the
// program's own reader, the CSV byte by byte, and the .gpl and .ase read back by small readers
// written here from the formats' descriptions.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cards/card_loader.h"
#include "core/error.h"
#include "record/card_of_record.h"
#include "record/export_formats.h"
#include "record/saved_file.h"
#include "record/xlsx/xlsx_card_writer.h"
#include "record/xlsx/xlsxwriter_calls.h"

namespace velquor::record {
namespace {

Entry entry(Colour8 colour, std::string card_name, double delta_e, std::string own = {}) {
    Entry e;
    e.colour = colour;
    e.card = "中国传统颜色";
    e.names = {{Mode::rgb, "别名", colour, 9.0}, {Mode::de2000, card_name, colour, delta_e}};
    e.own_name = std::move(own);
    return e;
}

// Names that a card or a file format could trip over: a repeat, a number, quotes and commas, a
// line break, a character beyond the BMP and a pick never named.
std::vector<Entry> awkward_record() {
    Entry pick;
    pick.colour = {0, 0, 0};
    pick.pick = true;
    return {entry({70, 130, 180}, "蝶翅蓝", 2.94),
            entry({71, 131, 181}, "蝶翅蓝", 0.04),
            entry({255, 0, 0}, "x", 0, "123"),
            entry({1, 2, 3}, "a", 10.05, "say \"hi\", then\nleave"),
            entry({200, 100, 50}, "🎨 橙", 1.25),
            pick};
}

// A folder of this run's own; VELQUOR_RECORD_FILES_DIR (ASCII) keeps the files in a folder of
// the caller's (the Windows check reads them again with card-match.exe).
std::filesystem::path scratch(const std::string& name) {
    // The folder's own name is Chinese too (UTF-16 paths on Windows).
    static const std::filesystem::path folder = [] {
        if (const char* kept = std::getenv("VELQUOR_RECORD_FILES_DIR"))
            return std::filesystem::path(kept) / u8"取色 记录";
        return std::filesystem::temp_directory_path() /
               ("velquor-record-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())) /
               u8"取色 记录";
    }();
    std::filesystem::create_directories(folder);
    return folder / std::filesystem::path(std::u8string(name.begin(), name.end()));
}

std::string utf8_of(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

std::string read_all(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

TEST(RecordCard, SavedCardReadsBackWithEveryNameAndColour) {
    const std::vector<Entry> record = awkward_record();
    const std::string path = utf8_of(scratch("取色记录 卡.xlsx"));
    write_card_xlsx(path, card_of_record(record));
    const ColourIndex read = cards::load_card(path);
    // Every entry is a colour of the card, under its name made distinct, in the record's order.
    const std::vector<std::pair<std::string, Colour8>> expected{
        {"蝶翅蓝", {70, 130, 180}}, {"蝶翅蓝 (2)", {71, 131, 181}},
        {"123", {255, 0, 0}},       {"say \"hi\", then\nleave", {1, 2, 3}},
        {"🎨 橙", {200, 100, 50}},   {"#000000", {0, 0, 0}}};
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // A name that looks like a number is still a text name.
        ASSERT_TRUE(std::holds_alternative<std::string_view>(read.name(i))) << i;
        EXPECT_EQ(std::get<std::string_view>(read.name(i)), expected[i].first);
        const Colour8 c = expected[i].second;
        EXPECT_EQ(read.rgb(i), (ColourValue{c.r, c.g, c.b})) << i;
    }
}

TEST(RecordCard, AFailedSaveSaysWhyAndLeavesWhatWasThere) {
    // A folder under the chosen name cannot be replaced; a missing folder cannot be written in.
    const std::filesystem::path folder = scratch("a folder.xlsx");
    std::filesystem::create_directories(folder);
    for (const std::string& path : {utf8_of(folder), utf8_of(scratch("没有/这个.xlsx"))}) {
        try {
            write_card_xlsx(path, card_of_record(awkward_record()));
            FAIL() << path;
        } catch (const Error& e) {
            EXPECT_EQ(e.fault(), Fault::file_not_written);
            EXPECT_EQ(e.details().path, path);
            EXPECT_FALSE(e.details().value.empty());
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    for (const auto& left : std::filesystem::directory_iterator(folder.parent_path()))
        EXPECT_FALSE(left.path().filename().string().starts_with(".velquor-part")) << left.path();
    // Saving over a file replaces it whole.
    const std::string file = utf8_of(scratch("over.txt"));
    save_file(file, "a much longer first version");
    save_file(file, "short");
    EXPECT_EQ(read_all(scratch("over.txt")), "short");
}

#ifdef __linux__
// Debian's libxlsxwriter is loaded when a card is first written: a library that is not there
// fails that save with the file's box, naming the library, and the program goes on.
TEST(RecordCard, AMissingWriterLibraryFailsTheSaveNamingIt) {
    const std::string path = utf8_of(scratch("no writer.xlsx"));
    try {
        xlsxwriter_calls_from("libvelquor-no-such-writer.so.9", path);
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.fault(), Fault::file_not_written);
        EXPECT_EQ(e.details().path, path);
        EXPECT_NE(e.details().value.find("libvelquor-no-such-writer.so.9"), std::string::npos);
        EXPECT_NE(e.details().value.find("libxlsxwriter"), std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(scratch("no writer.xlsx")));
}
#endif

TEST(RecordExports, CsvIsUtf8WithBomHeaderAndQuotedFields) {
    EXPECT_EQ(export_file(ExportFormat::csv, awkward_record(), "取色记录"),
              "\xEF\xBB\xBF名称,色卡,R,G,B,色值,ΔE\r\n"
              "蝶翅蓝,中国传统颜色,70,130,180,#4682B4,2.9\r\n"
              "蝶翅蓝,中国传统颜色,71,131,181,#4783B5,0.0\r\n"
              "123,中国传统颜色,255,0,0,#FF0000,0.0\r\n"
              "\"say \"\"hi\"\", then\nleave\",中国传统颜色,1,2,3,#010203,10.1\r\n"
              "🎨 橙,中国传统颜色,200,100,50,#C86432,1.3\r\n"
              "#000000,,0,0,0,#000000,\r\n");
}

// Names a spreadsheet program would run as formulas stay texts there: an apostrophe before them.
TEST(RecordExports, CsvKeepsFormulaLikeNamesTexts) {
    struct Case {
        const char* name;
        const char* field;
    };
    for (const Case& c : {Case{"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
                          Case{"+1", "'+1"}, Case{"-2+3", "'-2+3"}, Case{"@SUM(A1)", "'@SUM(A1)"},
                          Case{"\t=1", "'\t=1"}, Case{"蓝=天", "蓝=天"}, Case{"a-b", "a-b"}}) {
        SCOPED_TRACE(c.name);
        const std::string line = csv_line({c.name, "中国传统颜色", {1, 2, 3}, 0.5});
        EXPECT_EQ(line.substr(0, line.find(",中国传统颜色")), c.field);
    }
}

TEST(RecordExports, SavedAsTheBytesWritten) {
    const std::string csv = export_file(ExportFormat::csv, awkward_record(), "取色记录");
    save_file(utf8_of(scratch("取色记录.csv")), csv);
    EXPECT_EQ(read_all(scratch("取色记录.csv")), csv);
}

TEST(RecordExports, TextListOneLineAColour) {
    EXPECT_EQ(export_file(ExportFormat::text, {awkward_record()[3], awkward_record()[5]}, ""),
              "say \"hi\", then leave\t#010203\t1, 2, 3\t中国传统颜色\tΔE 10.1\n"
              "#000000\t#000000\t0, 0, 0\n");
}

// GIMP's palette: "GIMP Palette", then header lines "Name:" and "Columns:", comments from "#",
// then a colour a line: three decimal components parted by white space, then its name.
struct GplColour {
    int r, g, b;
    std::string name;
};
std::vector<GplColour> read_gpl(const std::string& file, std::string& palette_name) {
    std::istringstream in(file);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "GIMP Palette");
    std::vector<GplColour> colours;
    while (std::getline(in, line)) {
        if (line.rfind("Name:", 0) == 0) {
            palette_name = line.substr(line.find_first_not_of(' ', 5));
            continue;
        }
        if (line.rfind("Columns:", 0) == 0 || line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        GplColour c;
        fields >> c.r >> c.g >> c.b;
        EXPECT_TRUE(fields) << line;
        std::getline(fields >> std::ws, c.name);
        colours.push_back(c);
    }
    return colours;
}

TEST(RecordExports, GimpPaletteReadsBack) {
    std::string palette_name;
    const std::vector<GplColour> read =
        read_gpl(export_file(ExportFormat::gpl, awkward_record(), "取色记录"), palette_name);
    EXPECT_EQ(palette_name, "取色记录");
    ASSERT_EQ(read.size(), 6u);
    EXPECT_EQ(read[0].name, "蝶翅蓝");
    EXPECT_EQ((std::vector{read[0].r, read[0].g, read[0].b}), (std::vector{70, 130, 180}));
    EXPECT_EQ(read[3].name, "say \"hi\", then leave");  // a line break would end the colour
    EXPECT_EQ((std::vector{read[4].r, read[4].g, read[4].b}), (std::vector{200, 100, 50}));
    EXPECT_EQ(read[5].name, "#000000");
}

// Adobe Swatch Exchange: "ASEF", version 1.0 as two 16-bit numbers, a 32-bit count of blocks;
// each block a 16-bit type (1 a colour), a 32-bit length, then for a colour its name's length in
// UTF-16 units with the terminating zero, the name in UTF-16 big-endian, a four-letter colour
// model, its components as 32-bit floats and a 16-bit colour type. All big-endian.
struct AseColour {
    std::u16string name;
    std::string model;
    std::vector<float> components;
    int type;
};
std::vector<AseColour> read_ase(const std::string& file) {
    std::size_t at = 0;
    const auto u16 = [&] {
        const auto v = static_cast<std::uint16_t>((std::uint8_t(file.at(at)) << 8) |
                                                  std::uint8_t(file.at(at + 1)));
        at += 2;
        return v;
    };
    const auto u32 = [&] { return (std::uint32_t{u16()} << 16) | u16(); };
    EXPECT_EQ(file.substr(0, 4), "ASEF");
    at = 4;
    EXPECT_EQ(u16(), 1);
    EXPECT_EQ(u16(), 0);
    const std::uint32_t blocks = u32();
    std::vector<AseColour> colours;
    for (std::uint32_t i = 0; i < blocks; ++i) {
        EXPECT_EQ(u16(), 0x0001);
        const std::uint32_t length = u32();
        const std::size_t end = at + length;
        AseColour c;
        const std::uint16_t units = u16();
        for (std::uint16_t u = 0; u < units; ++u) c.name += static_cast<char16_t>(u16());
        EXPECT_EQ(c.name.back(), u'\0');
        c.name.pop_back();
        c.model = file.substr(at, 4);
        at += 4;
        for (int k = 0; k < (c.model == "RGB " ? 3 : c.model == "CMYK" ? 4 : 1); ++k)
            c.components.push_back(std::bit_cast<float>(u32()));
        c.type = u16();
        EXPECT_EQ(at, end) << "block " << i << " is not as long as it says";
        colours.push_back(c);
    }
    EXPECT_EQ(at, file.size());
    return colours;
}

TEST(RecordExports, AdobeSwatchExchangeReadsBack) {
    const std::vector<AseColour> read =
        read_ase(export_file(ExportFormat::ase, awkward_record(), "取色记录"));
    ASSERT_EQ(read.size(), 6u);
    EXPECT_EQ(read[0].name, u"蝶翅蓝");
    EXPECT_EQ(read[4].name, u"🎨 橙");  // a surrogate pair
    EXPECT_EQ(read[3].name, u"say \"hi\", then\nleave");
    for (const AseColour& c : read) {
        EXPECT_EQ(c.model, "RGB ");
        EXPECT_EQ(c.type, 2);
    }
    EXPECT_EQ(read[4].components, (std::vector<float>{200 / 255.0f, 100 / 255.0f, 50 / 255.0f}));
    EXPECT_EQ(read[2].components, (std::vector<float>{1.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace velquor::record
