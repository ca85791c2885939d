// Opening a card file: what cannot be read is named for what it is, and nothing blocks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "cards/card_file.h"
#include "cards/sheet/sheet.h"
#include "cards/workbook.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace velquor::cards {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

class CardFileTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("velquor-card-file-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, ignored);
        fs::remove_all(dir_, ignored);
    }

    static std::string error_of(const fs::path& path) {
        try {
            const CardFile file(path.string());
            return "opened " + std::to_string(file.bytes().size()) + " bytes";
        } catch (const CardError& e) {
            return e.what();
        }
    }

    fs::path dir_;
};

TEST_F(CardFileTest, MapsARegularFile) {
    const fs::path card = dir_ / "card.xlsx";
    std::ofstream(card, std::ios::binary) << "PK\3\4rest";
    const CardFile file(card.string());
    EXPECT_EQ(std::string(file.bytes().begin(), file.bytes().end()), "PK\3\4rest");
    std::ofstream(dir_ / "empty.xlsx", std::ios::binary);
    EXPECT_EQ(error_of(dir_ / "empty.xlsx"), "opened 0 bytes");
}

TEST_F(CardFileTest, NamesWhyAPathCannotBeOpened) {
    std::ofstream(dir_ / "file", std::ios::binary) << "x";
    EXPECT_THAT(error_of(dir_ / "missing.xlsx"), HasSubstr("no such file"));
    EXPECT_THAT(error_of(dir_), HasSubstr("it is a folder"));
#ifndef _WIN32
    // Windows (and Wine) answer an over-long name as a missing file.
    EXPECT_THAT(error_of(dir_ / std::string(300, 'a')), HasSubstr("the path is too long"));
    EXPECT_THAT(error_of(dir_ / "file" / "card.xlsx"),
                HasSubstr("a part of the path is not a folder"));
    fs::create_symlink("loop.xlsx", dir_ / "loop.xlsx");
    EXPECT_THAT(error_of(dir_ / "loop.xlsx"), HasSubstr("symbolic links"));
    fs::create_symlink("missing.xlsx", dir_ / "dangling.xlsx");
    EXPECT_THAT(error_of(dir_ / "dangling.xlsx"), HasSubstr("no such file"));
    // Root reads whatever the permissions say.
    if (::geteuid() != 0) {
        const fs::path locked = dir_ / "locked";
        fs::create_directory(locked);
        std::ofstream(locked / "card.xlsx") << "x";
        fs::permissions(locked, fs::perms::none);
        EXPECT_THAT(error_of(locked / "card.xlsx"), HasSubstr("permission denied"));
        fs::permissions(locked, fs::perms::owner_all);
        std::ofstream(dir_ / "unreadable.xlsx") << "x";
        fs::permissions(dir_ / "unreadable.xlsx", fs::perms::none);
        EXPECT_THAT(error_of(dir_ / "unreadable.xlsx"), HasSubstr("permission denied"));
    }
#endif
}

#ifndef _WIN32
// A named pipe with no writer would block an open for ever.
TEST_F(CardFileTest, RefusesANamedPipeWithoutWaiting) {
    const fs::path fifo = dir_ / "card.xlsx";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_THAT(error_of(fifo), HasSubstr("not a regular file"));
    EXPECT_THAT(error_of("/dev/zero"), HasSubstr("not a regular file"));
}
#endif

// Refused from its size alone: the file is sparse, so nothing large is written or read.
TEST_F(CardFileTest, RefusesAFileBeyondTheCap) {
    const fs::path big = dir_ / "big.xlsx";
    std::ofstream(big, std::ios::binary) << "PK\3\4";
    fs::resize_file(big, CardFile::kMaxBytes + 1);
    EXPECT_THAT(error_of(big), HasSubstr("too large"));
    fs::resize_file(big, CardFile::kMaxBytes);
    EXPECT_EQ(error_of(big), "opened " + std::to_string(CardFile::kMaxBytes) + " bytes");
}

#ifndef _WIN32
// Another program saving over the card while it is read: the bytes beyond the file's new end read
// as zeros (no SIGBUS), and the file counts as changed. Windows keeps a mapped file from
// shrinking.
TEST_F(CardFileTest, AFileCutShortWhileMappedReadsAsZeros) {
    const fs::path card = dir_ / "card.xlsx";
    constexpr std::size_t kSize = 256 * 1024;  // several pages of any size
    std::ofstream(card, std::ios::binary) << std::string(kSize, 'x');
    const CardFile file(card.string());
    EXPECT_FALSE(file.changed());
    fs::resize_file(card, 100);
    const auto bytes = file.bytes();
    ASSERT_EQ(bytes.size(), kSize);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 'x'), 100);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\0'), kSize - 100);
    EXPECT_TRUE(file.changed());
}
#endif

TEST_F(CardFileTest, ChangedMeansWrittenNotReplaced) {
    const fs::path card = dir_ / "card.xlsx";
    std::ofstream(card, std::ios::binary) << "PK\3\4old";
    {
        const CardFile file(card.string());
        // Written in place, same size: told by the time of the last write.
        std::ofstream(card, std::ios::binary | std::ios::in) << "PK\3\4new";
        fs::last_write_time(card, fs::last_write_time(card) + std::chrono::seconds(5));
        EXPECT_TRUE(file.changed());
    }
#ifndef _WIN32
    {
        // Saved to another file and renamed over it: the open file is still the old version.
        const CardFile file(card.string());
        std::ofstream(dir_ / "saved.tmp", std::ios::binary) << "PK\3\4newer";
        fs::rename(dir_ / "saved.tmp", card);
        EXPECT_FALSE(file.changed());
        EXPECT_EQ(std::string(file.bytes().begin(), file.bytes().end()), "PK\3\4new");
    }
#endif
}

#ifndef _WIN32
// The load refuses what it read from a card cut short meanwhile, with the box's reason.
TEST_F(CardFileTest, ACardCutShortWhileReadIsRefused) {
    const fs::path card = dir_ / "card.xlsx";
    fs::copy_file(fs::path(VELQUOR_SOURCE_DIR) / "tests/fixtures/match/red-neighbours.xlsx", card);
    const CardFile file(card.string());
    fs::resize_file(card, 0);
    try {
        read_workbook(file);
        ADD_FAILURE() << "read a card cut short";
    } catch (const CardError& e) {
        EXPECT_EQ(e.fault(), Fault::card_file_unreadable);
        EXPECT_THAT(e.what(), HasSubstr("changed while it was read"));
        EXPECT_EQ(e.details().path, card.string());
    }
}
#endif

}  // namespace
}  // namespace velquor::cards
