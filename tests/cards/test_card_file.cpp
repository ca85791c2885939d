// Opening a card file: what cannot be read is named for what it is, and nothing blocks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "cards/card_file.h"
#include "cards/sheet.h"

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

}  // namespace
}  // namespace velquor::cards
