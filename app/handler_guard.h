// The boundary of every event handler: a failure ends the handler where it occurs, its message
// goes to standard error, and what the handler already changed stays changed. No exception
// reaches Qt's event loop.
#pragma once

#include <exception>
#include <iostream>
#include <utility>

namespace velquor::app {

template <class Body>
void run_handler(const char* handler_name, Body&& body) noexcept {
    try {
        std::forward<Body>(body)();
    } catch (const std::exception& error) {
        std::cerr << handler_name << ": " << error.what() << std::endl;
    } catch (...) {
        std::cerr << handler_name << ": unknown error" << std::endl;
    }
}

}  // namespace velquor::app
