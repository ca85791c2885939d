/*
 * Checks how card files are found, named and turned into paths, from a folder listing, a file
 * dialog or a drop. A listing holds two parallel lists, entry texts and extensions, and a test
 * passes an entry's text, the extension list and its position to built_in_card_path to get the
 * file back. The dialog and drop functions instead return a choice that carries the path unchanged
 * beside a display name. Folder tests work on real files in a temporary folder, while the naming
 * tests at the end use plain strings and need no files.
 */
#include "cards/card_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cards/card_loader.h"
#include "core/error.h"
#include "match/colour.h"

namespace velquor::cards {
namespace {

namespace fs = std::filesystem;

// The bytes are copied into char8_t because fs::path then reads them as UTF-8 on every platform. A
// plain char string would be read in the system's narrow encoding, which on Windows need not be
// UTF-8.
fs::path u8(std::string_view text) { return fs::path(std::u8string(text.begin(), text.end())); }

// The way back from u8: the functions under test take and return UTF-8 in std::string, and
// u8string() is a separate type in C++20, so the bytes are copied across.
std::string utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// A resource folder of its own for each test, removed afterwards.
class ResourceFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's own name is part of the folder name, so tests of this fixture do not share
        // files even when run side by side.
        folder_ =
            fs::temp_directory_path() / (std::string("velquor-card-selection-") + info->name());
        // Clears what a run that stopped before TearDown may have left, since a stray file would
        // show up in a listing. Removing a folder that does not exist is no error.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The stream is a temporary, so the file is closed and on disk when the statement ends. One
    // letter is no workbook: such files serve for listing and naming, not for loading.
    void add_file(std::string_view name) { std::ofstream(folder_ / u8(name)) << "x"; }
    void add_folder(std::string_view name) { fs::create_directory(folder_ / u8(name)); }
    std::string folder() const { return utf8(folder_); }

    fs::path folder_;
};

using Entry = std::pair<std::string, std::string>;  // entry text, extension

// Pairs each text with the extension at the same position. The size check is an EXPECT because an
// ASSERT cannot be used in a function that returns a value.
std::vector<Entry> entries_of(const CardListing& listing) {
    EXPECT_EQ(listing.dirValues.size(), listing.extensions.size());
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < listing.dirValues.size(); ++i)
        entries.emplace_back(listing.dirValues[i], listing.extensions[i]);
    return entries;
}

// Two conditions meet here. a.b.xlsx is left out because its second piece is "b", and
// notes.xlsx.txt because of its ending, although its second piece is "xlsx". CARD.XLSX and
// Book.Xls show that case matters.
TEST_F(ResourceFolder, ListsCardsByTheSecondPieceXlsxPassFirstEachInCodePointOrder) {
    for (const char* name :
         {"中国传统颜色.xlsx", "card.xls", "card.xlsx", "CARD.XLSX", "a.b.xlsx", "old.xls.xlsx",
          "48_ico.ico", "instruc_p.png", "README", "notes.xlsx.txt", "Book.Xls", "sheet.xlsb",
          "日本.xlsx", "中国建筑色卡.xlsx", "Zeta.xlsx", "alpha.xls"})
        add_file(name);
    // A folder with a fitting name is expected in the listing as "x": entries are judged by name,
    // not by file type.
    add_folder("x.xlsx");

    // Upper case before lower case, 中 (U+4E2D) before 日 (U+65E5): code points, not a locale.
    EXPECT_EQ(entries_of(list_built_in_cards(folder())),
              (std::vector<Entry>{{"Zeta", ".xlsx"},
                                  {"card", ".xlsx"},
                                  {"old", ".xlsx"},
                                  {"x", ".xlsx"},
                                  {"中国传统颜色", ".xlsx"},
                                  {"中国建筑色卡", ".xlsx"},
                                  {"日本", ".xlsx"},
                                  {"alpha", ".xls"},
                                  {"card", ".xls"}}));
}

TEST_F(ResourceFolder, SameNameInBothFormatsGivesTwoEntriesXlsxFirst) {
    // The .xls file is made first, so the expected order cannot come from the order of creation.
    add_file("card.xls");
    add_file("card.xlsx");
    const CardListing listing = list_built_in_cards(folder());
    ASSERT_EQ(listing.dirValues, (std::vector<std::string>{"card", "card"}));
    // Both entries read "card", so the position alone tells them apart: 0 gives card.xlsx, 1 gives
    // card.xls. Comparing paths rather than strings leaves the choice of separator free.
    EXPECT_EQ(u8(built_in_card_path(folder(), "card", listing.extensions, 0)),
              folder_ / "card.xlsx");
    EXPECT_EQ(u8(built_in_card_path(folder(), "card", listing.extensions, 1)),
              folder_ / "card.xls");
}

TEST_F(ResourceFolder, EmptyFolderGivesNoEntries) {
    const CardListing listing = list_built_in_cards(folder());
    EXPECT_TRUE(listing.dirValues.empty());
    EXPECT_TRUE(listing.extensions.empty());
}

TEST_F(ResourceFolder, FolderThatCannotBeListedFails) {
    add_file("plain-file");
    // A missing folder and a path that is a file both throw, unlike an empty folder, which is a
    // valid listing with no entries.
    EXPECT_THROW(list_built_in_cards(folder() + "/missing"), Error);
    EXPECT_THROW(list_built_in_cards(utf8(folder_ / "plain-file")), Error);
}

// Chinese folder and file names, as the selector, a dialog or a drop hands them over (UTF-8,
// with either separator), reach the file itself: on Windows through UTF-16 paths.
TEST_F(ResourceFolder, CardsWithChineseNamesLoadByEveryRoad) {
    const fs::path sub = folder_ / u8("色卡 收藏");
    fs::create_directory(sub);
    // A real workbook is copied because load_card has to parse this one.
    fs::copy_file(
        u8(std::string(VELQUOR_SOURCE_DIR) + "/tests/fixtures/cards/worked_example.openpyxl.xlsx"),
        sub / u8("我的色卡.xlsx"));
    const std::vector<std::pair<Name, ColourValue>> expected{{"Red", {254, 0, 0}},
                                                             {"Coal", {0, 0, 0}}};
    // Loads one path and compares names and colours in order; the path is printed on failure to
    // show which road broke.
    const auto loads = [&](const std::string& path) {
        std::vector<std::pair<Name, ColourValue>> entries;
        for (const ColourEntry& e : load_card(path)) entries.emplace_back(to_name(e.name), e.rgb);
        EXPECT_EQ(entries, expected) << path;
    };

    const CardListing listing = list_built_in_cards(utf8(sub));
    ASSERT_EQ(entries_of(listing), (std::vector<Entry>{{"我的色卡", ".xlsx"}}));
    loads(built_in_card_path(utf8(sub), "我的色卡", listing.extensions, 0));

    fs::path native = sub / u8("我的色卡.xlsx");
    // Gives backslashes on Windows and changes nothing elsewhere, so the loop below tries two
    // spellings on Windows and the same one twice on other systems.
    native.make_preferred();
    const std::u8string generic = native.generic_u8string();
    for (const std::string& dropped : {utf8(native), std::string(generic.begin(), generic.end())}) {
        const std::optional<CardChoice> choice = dropped_card({dropped});
        ASSERT_TRUE(choice.has_value()) << dropped;
        EXPECT_EQ(choice->display_name, "我的色卡");
        loads(choice->dir_case);
        loads(chosen_in_dialog(dropped).dir_case);
    }
}

TEST(BuiltInCards, ShippedResourceFolderOffersTheThreeCards) {
    const std::string bin = std::string(VELQUOR_SOURCE_DIR) + "/bin";
    const CardListing listing = list_built_in_cards(bin);
    // Parentheses, not braces, make this three copies of ".xlsx".
    EXPECT_EQ(listing.extensions, std::vector<std::string>(3, ".xlsx"));
    EXPECT_EQ(listing.dirValues,
              (std::vector<std::string>{"中国传统颜色", "中国建筑色卡", "日本传统颜色"}));
    for (std::size_t i = 0; i < listing.dirValues.size(); ++i)
        EXPECT_TRUE(fs::is_regular_file(
            u8(built_in_card_path(bin, listing.dirValues[i], listing.extensions, i))));
}

TEST(BuiltInCardPath, FirstEmptyEntryNamesTheFileDotXlsx) {
    // Before the first listing the selector holds one empty entry, which stands for ".xlsx".
    EXPECT_EQ(u8(built_in_card_path("res/bin", "", {".xlsx"}, 0)), fs::path("res/bin") / ".xlsx");
}

TEST(BuiltInCardPath, KeepsNonAsciiNamesAndRefusesUnknownPositions) {
    const std::vector<std::string> extensions{".xls"};
    EXPECT_EQ(built_in_card_path("bin", "日本传统颜色", extensions, 0),
              utf8(fs::path("bin") / u8("日本传统颜色.xls")));
    // With one extension, position 0 is the last valid one; position 1 must throw rather than read
    // past the end.
    EXPECT_THROW(built_in_card_path("bin", "日本传统颜色", extensions, 1), Error);
}

TEST(ChosenInDialog, DisplayNameIsTheFileNameUpToItsFirstDot) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"D:/cards/my.card.xlsx", "my"}, {"C:/Users/me/Desktop/色卡.xls", "色卡"},
        {"C:/a.b/card", "card"},  // dots in folders do not count
        {"card.xlsx", "card"},    // no "/": the whole path is the file name
        {"/home/me/.xlsx", ""},
    };
    for (const auto& [path, display_name] : cases) {
        const CardChoice choice = chosen_in_dialog(path);
        EXPECT_EQ(choice.display_name, display_name) << path;
        EXPECT_EQ(choice.dir_case, path);
    }
}

TEST(ChosenInDialog, CancelGivesTheEmptyPath) {
    const CardChoice choice = chosen_in_dialog("");
    EXPECT_EQ(choice.display_name, "");
    EXPECT_EQ(choice.dir_case, "");
}

// The ending does not matter here: card.xlsx.bak is accepted because its second piece is "xlsx",
// while a.b.xlsx is refused for "b".
TEST(DroppedCard, AcceptsByTheSecondPieceOfTheLastFileName) {
    struct Case {
        std::vector<std::string> paths;
        std::optional<std::string> display_name;  // none: refused
    };
    const std::vector<Case> cases{
        {{"/home/me/README"}, std::nullopt},
        {{"/home/me/photo.png"}, std::nullopt},
        {{"/home/me/CARD.XLSX"}, std::nullopt},
        {{"/home/me/a.b.xlsx"}, std::nullopt},
        {{"/home/me/card."}, std::nullopt},
        {{"/home/me/card.xls"}, "card"},
        {{"/home/me/card.xlsx.bak"}, "card"},
        {{"/home/me/old.xlsx"}, "old"},  // a folder: only its name counts
        {{"card.xlsx"}, "card"},
        {{"C:\\Users\\me\\Desktop\\色卡.xlsx"}, "色卡"},
        {{"C:\\cards.old\\README"}, std::nullopt},
        {{"C:/mixed\\sub.d/card.xls"}, "card"},
        {{"/home/me/🎨.xlsx"}, "🎨"},  // names GBK cannot encode
        {{"/home/me/𠀀.xlsx"}, "𠀀"},
        {{"/home/me/색상표.xls"}, "색상표"},
        {{"/a/photo.png", "/a/card.xlsx"}, "card"},  // several files: the last decides
        {{"/a/card.xlsx", "/a/photo.png"}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) {
        // back() on an empty vector is undefined, so the case without paths gets a label of its
        // own.
        const std::string label = c.paths.empty() ? "(no paths)" : c.paths.back();
        const std::optional<CardChoice> choice = dropped_card(c.paths);
        // Must be an ASSERT: the lines below dereference both optionals, and this guarantees that
        // they are both set or both empty.
        ASSERT_EQ(choice.has_value(), c.display_name.has_value()) << label;
        if (!choice) continue;
        EXPECT_EQ(choice->display_name, *c.display_name) << label;
        EXPECT_EQ(choice->dir_case, c.paths.back()) << label;
    }
}

// For "C:\cards\my.card.xls" the file name is my.card.xls and the result "my". A path ending in a
// separator has an empty file name, hence an empty result.
TEST(CardDisplayName, FirstPieceOfTheFileNameAfterEitherSeparator) {
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/share/velquor/bin/中国建筑色卡.xlsx", "中国建筑色卡"},
        {"C:\\cards\\my.card.xls", "my"},
        {"D:/cards\\mixed.xlsx", "mixed"},
        {"card.xlsx", "card"},
        {"", ""},
        {"folder/", ""},
    };
    for (const auto& [path, name] : cases) EXPECT_EQ(card_display_name(path), name) << path;
}

TEST(FilePieces, SecondPieceStopsAtTheNextDot) {
    EXPECT_EQ(first_piece("a.b.c"), "a");
    EXPECT_EQ(second_piece("a.b.c"), "b");
    // A dot with nothing after it gives an empty piece, while no dot at all gives no piece.
    // Neither is a legal extension, so "card." and "README" are both refused when dropped.
    EXPECT_EQ(second_piece("a."), "");
    EXPECT_EQ(second_piece("README"), std::nullopt);
    EXPECT_TRUE(is_legal_extension("xls"));
    // The match is exact: neither another case nor a longer word with the same start passes.
    EXPECT_FALSE(is_legal_extension("XLS"));
    EXPECT_FALSE(is_legal_extension("xlsm"));
}

}  // namespace
}  // namespace velquor::cards
