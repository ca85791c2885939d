/*
 * Reports a failure, then shows it in a box; the exception_ptr overload rethrows to recover the
 * type and delegates to the other.
 */
#include "app/handler_guard.h"

#include <stdexcept>

#include "app/failure_messages.h"
#include "app/platform_services.h"
#include "core/failure_report.h"

namespace velquor::app {

void tell_failure(std::string_view where, const std::exception& failure, QWidget* parent,
                  MessageBoxService& boxes) noexcept {
    try {
        // Reported first, so that a failure to build or show the box cannot lose it.
        report_failure(where, failure.what());
        boxes.information(parent, failure_title(), failure_message(failure));
    } catch (const std::exception& e) {
        report_failure(where, e.what());
    } catch (...) {
    }
}

void tell_failure(std::string_view where, std::exception_ptr failure, QWidget* parent,
                  MessageBoxService& boxes) noexcept {
    try {
        // `failure` must not be null: rethrowing a null exception_ptr is undefined.
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        tell_failure(where, error, parent, boxes);
    } catch (...) {
        tell_failure(where, std::runtime_error("unknown error"), parent, boxes);
    }
}

}  // namespace velquor::app
