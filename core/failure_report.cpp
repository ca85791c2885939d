#include "core/failure_report.h"

#include <cstdio>

namespace velquor {
namespace {

FailureReportCapture* current_capture = nullptr;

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

FailureReportCapture::FailureReportCapture() : previous_(current_capture) {
    current_capture = this;
}

FailureReportCapture::~FailureReportCapture() { current_capture = previous_; }

}  // namespace velquor
