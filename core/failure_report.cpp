/*
 * Turns caught exceptions into single lines, sent to the newest living capture or else to standard
 * error, and then calls the optional callback.
 */
#include "core/failure_report.h"

#include <cstdio>
#include <stdexcept>

namespace velquor {
namespace {

// Head of a chain linked through previous_, without locking. Captures must be destroyed in reverse
// order of creation.
FailureReportCapture* current_capture = nullptr;

void report_and_tell(std::string_view where, const std::exception& failure,
                     const TellFailure& tell) noexcept {
    try {
        report_failure(where, failure.what());
        if (tell) tell(failure);
    } catch (const std::exception& error) {
        // Reporting allocates and can itself throw; an exception leaving this noexcept function
        // would end the program, so a second failure is dropped.
        try {
            report_failure(where, error.what());
        } catch (...) {
        }
    } catch (...) {
    }
}

}  // namespace

void report_failure(std::string_view where, std::string_view message) {
    std::string line(where);
    line += ": ";
    line += message;
    line += '\n';
    if (current_capture != nullptr) {
        current_capture->text_ += line;
        return;
    }
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void report_caught(std::string_view where, const std::exception_ptr& failure,
                   const TellFailure& tell) noexcept {
    try {
        // Rethrowing is the way to recover the type behind an exception_ptr. The pointer must not
        // be null.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        report_and_tell(where, error, tell);
    } catch (...) {
        report_and_tell(where, std::runtime_error("unknown error"), tell);
    }
}

FailureReportCapture::FailureReportCapture() : previous_(current_capture) {
    current_capture = this;
}

FailureReportCapture::~FailureReportCapture() { current_capture = previous_; }

}  // namespace velquor
