// The boundary of every event handler: a failure ends the handler where it occurs, one line
// "<where>: <message>" goes to standard error, and no exception leaves the boundary, so none
// reaches Qt's event loop. What the handler already changed stays changed, unless the handler
// puts it back on its way out (the match run restores the cells it did not reach). A handler
// whose failures the user must see passes what tells the user; it runs after the body has
// unwound, so that what was put back is on the screen first.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace velquor {

// Writes "<where>: <message>" as one line to standard error, or to the FailureReportCapture
// that is taking the lines.
void report_failure(std::string_view where, std::string_view message);

// What a boundary does with a caught failure once its line is written.
using TellFailure = std::function<void(const std::exception&)>;

// Reports `failure` under `where`, then hands it to `tell` when there is one. A failure that
// is no std::exception is "unknown error"; a failure of `tell` itself is reported too.
void report_caught(std::string_view where, const std::exception_ptr& failure,
                   const TellFailure& tell) noexcept;

// Runs `body`; an exception it throws is reported under `where`, told by `tell`, and goes no
// further.
template <class Body>
void run_handler(std::string_view where, Body&& body, const TellFailure& tell = {}) noexcept {
    std::exception_ptr failure;
    try {
        std::forward<Body>(body)();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) report_caught(where, failure, tell);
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
