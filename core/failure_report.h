// The boundary of every event handler: a failure ends the handler where it occurs, one line
// "<where>: <message>" goes to standard error, and what the handler already changed stays
// changed. No exception leaves the boundary, so none reaches Qt's event loop.
#pragma once

#include <exception>
#include <string>
#include <string_view>
#include <utility>

namespace velquor {

// Writes "<where>: <message>" as one line to standard error, or to the FailureReportCapture
// that is taking the lines.
void report_failure(std::string_view where, std::string_view message);

// Runs `body`; an exception it throws is reported under `where` and goes no further.
template <class Body>
void run_handler(std::string_view where, Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (const std::exception& error) {
        report_failure(where, error.what());
    } catch (...) {
        report_failure(where, "unknown error");
    }
}

// While it lives, the lines reported are kept here instead of written (tests). One thread only:
// captures nest, the newest taking the lines.
class FailureReportCapture {
  public:
    FailureReportCapture();
    ~FailureReportCapture();
    FailureReportCapture(const FailureReportCapture&) = delete;
    FailureReportCapture& operator=(const FailureReportCapture&) = delete;

    // Every line reported so far, each ended by "\n".
    const std::string& text() const { return text_; }

  private:
    friend void report_failure(std::string_view where, std::string_view message);
    FailureReportCapture* previous_;
    std::string text_;
};

}  // namespace velquor
