// The card read service: a card read once is handed out again while its file is unchanged, read
// again once it changes, never kept when it could not be read; each answer in the order asked.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "cards/card_loader.h"
#include "cards/card_read_service.h"
#include "core/error.h"

namespace velquor::cards {
namespace {

namespace fs = std::filesystem;

struct Answer {
    std::shared_ptr<const ReadCard> card;
    std::exception_ptr failure;
};

// Asks `service` for `card` and waits for the answer.
Answer read_now(CardReadService& service, const ActiveCard& card) {
    std::promise<Answer> answer;
    service.read(card, [&answer](std::shared_ptr<const ReadCard> read, std::exception_ptr failure) {
        answer.set_value({std::move(read), failure});
    });
    return answer.get_future().get();
}

Fault fault_of(const Answer& answer) {
    try {
        std::rethrow_exception(answer.failure);
    } catch (const Error& e) {
        return e.fault();
    }
}

class CardReadServiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("velquor-card-reads-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
        path_ = (folder_ / "card.xlsx").string();
        put(kRed);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The card's file becomes a copy of the fixture `name`, a second later than before, as an
    // edit saved over it would leave it.
    void put(const char* name) {
        fs::copy_file(fs::path(VELQUOR_SOURCE_DIR) / "tests/fixtures/match" / name, path_,
                      fs::copy_options::overwrite_existing);
        fs::last_write_time(path_,
                            fs::file_time_type::clock::now() + std::chrono::seconds(++edits_));
    }

    static constexpr const char* kRed = "red-neighbours.xlsx";
    static constexpr const char* kTwo = "two-colours.xlsx";
    fs::path folder_;
    std::string path_;
    int edits_ = 0;
    std::atomic<int> reads_{0};
    CardReadService service_{[this](const std::string& path) {
        ++reads_;
        return load_card(path);
    }};
};

TEST_F(CardReadServiceTest, AnUnchangedCardIsReadOnceAndAChangedOneAgain) {
    const ActiveCard card{path_, false};
    const Answer first = read_now(service_, card);
    ASSERT_TRUE(first.card) << "the fixture reads";
    const std::size_t red_colours = first.card->colors().size();
    EXPECT_EQ(read_now(service_, card).card, first.card);
    EXPECT_EQ(reads_, 1);

    put(kTwo);  // another size and time
    const Answer edited = read_now(service_, card);
    ASSERT_TRUE(edited.card);
    EXPECT_NE(edited.card, first.card);
    EXPECT_EQ(edited.card->colors().size(), 2u);
    EXPECT_NE(red_colours, 2u);
    EXPECT_EQ(reads_, 2);

    put(kTwo);  // the same bytes saved again: only the time differs
    EXPECT_NE(read_now(service_, card).card, edited.card);
    EXPECT_EQ(reads_, 3);
}

TEST_F(CardReadServiceTest, WhatCannotBeReadIsToldAndNotKept) {
    const ActiveCard missing{(folder_ / "没有这个色卡.xlsx").string(), false};
    for (int attempt = 0; attempt < 2; ++attempt) {
        const Answer answer = read_now(service_, missing);
        EXPECT_FALSE(answer.card);
        EXPECT_EQ(fault_of(answer), Fault::card_file_missing);
    }
    EXPECT_EQ(reads_, 2);

    // No card chosen, and the selector's empty entry, are told without reading anything.
    EXPECT_EQ(fault_of(read_now(service_, ActiveCard{})), Fault::no_card_chosen);
    EXPECT_EQ(fault_of(read_now(service_, ActiveCard{path_, true})), Fault::no_card_chosen);
    EXPECT_EQ(reads_, 2);
}

TEST_F(CardReadServiceTest, AnswersComeInTheOrderAskedAndTheViewIsMadeOnce) {
    std::vector<int> order;
    std::promise<void> done;
    for (int i = 0; i < 5; ++i)
        service_.read({path_, false},
                      [&order, &done, i](std::shared_ptr<const ReadCard> card, std::exception_ptr) {
                          ASSERT_TRUE(card);
                          order.push_back(i);
                          if (i == 4) done.set_value();
                      });
    done.get_future().wait();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(reads_, 1);

    const std::shared_ptr<const ReadCard> card = read_now(service_, {path_, false}).card;
    EXPECT_EQ(&card->view(), &card->view());
    EXPECT_EQ(card->view().entries.size(), card->colors().size());
}

}  // namespace
}  // namespace velquor::cards
