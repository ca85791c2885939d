// The boundary of the handlers whose failures the user must see (the match run, the
// eyedropper): as run_handler, one line on standard error, and then the box "错误" with the
// failure in Chinese.
#pragma once

#include <exception>
#include <string_view>
#include <utility>

class QWidget;

namespace velquor::app {

class MessageBoxService;

// report_failure under `where`, then the box "错误" over `parent` with the failure in Chinese;
// returns once the box is closed.
void tell_failure(std::string_view where, const std::exception& failure, QWidget* parent,
                  MessageBoxService& boxes) noexcept;

// The same for a failure caught as it was thrown.
void tell_failure(std::string_view where, std::exception_ptr failure, QWidget* parent,
                  MessageBoxService& boxes) noexcept;

// Runs `body`; an exception it throws is told to the user and goes no further. The box opens
// after the body has unwound, so that what it restores on the way out is on the screen first.
template <class Body>
void run_handler_telling_user(std::string_view where, QWidget* parent, MessageBoxService& boxes,
                              Body&& body) noexcept {
    std::exception_ptr failure;
    try {
        std::forward<Body>(body)();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) tell_failure(where, failure, parent, boxes);
}

}  // namespace velquor::app
