// The handlers' boundary: one line per failure, the failure handed on to whatever tells the user
// only after the body has unwound, and nothing thrown past it.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/failure_report.h"

namespace velquor {
namespace {

struct ScopeMark {
    bool& left;
    ~ScopeMark() { left = true; }
};

TEST(RunHandler, ReportsAFailureThenTellsItOnceTheBodyHasUnwound) {
    bool body_left = false;
    std::vector<std::string> told;
    bool told_after_unwinding = false;
    const FailureReportCapture report;
    run_handler(
        "main_p",
        [&] {
            const ScopeMark mark{body_left};
            throw std::runtime_error("colour card: no card chosen");
        },
        [&](const std::exception& failure) {
            told.push_back(failure.what());
            told_after_unwinding = body_left;
        });
    EXPECT_EQ(report.text(), "main_p: colour card: no card chosen\n");
    EXPECT_EQ(told, std::vector<std::string>{"colour card: no card chosen"});
    EXPECT_TRUE(told_after_unwinding);
}

TEST(RunHandler, ABodyThatEndsNormallyReportsAndTellsNothing) {
    int told = 0;
    const FailureReportCapture report;
    run_handler(
        "num_check", [] {}, [&](const std::exception&) { ++told; });
    EXPECT_EQ(report.text(), "");
    EXPECT_EQ(told, 0);
}

TEST(RunHandler, OddFailuresGoNoFurther) {
    const FailureReportCapture report;
    std::string told;
    run_handler(
        "eyedropper", [] { throw 42; },
        [&](const std::exception& failure) { told = failure.what(); });
    EXPECT_EQ(told, "unknown error");
    // Telling the user can fail in turn: that failure gets its own line.
    run_handler(
        "main_p", [] { throw std::runtime_error("first"); },
        [](const std::exception&) { throw std::runtime_error("the box could not open"); });
    run_handler("xFunc", [] { throw std::runtime_error("no telling"); });
    EXPECT_EQ(report.text(),
              "eyedropper: unknown error\nmain_p: first\nmain_p: the box could not open\n"
              "xFunc: no telling\n");
}

}  // namespace
}  // namespace velquor
