#include "app/handler_guard.h"

#include <stdexcept>

#include "app/failure_messages.h"
#include "app/platform_services.h"
#include "match/failure_report.h"

namespace velquor::app {

void tell_failure(std::string_view where, const std::exception& failure, QWidget* parent,
                  MessageBoxService& boxes) noexcept {
    try {
        report_failure(where, failure.what());
        boxes.information(parent, failure_title(), failure_message(failure));
    } catch (const std::exception& e) {
        report_failure(where, e.what());
    } catch (...) {
    }
}

namespace detail {

void tell_current_failure(std::string_view where, QWidget* parent,
                          MessageBoxService& boxes) noexcept {
    try {
        throw;
    } catch (const std::exception& failure) {
        tell_failure(where, failure, parent, boxes);
    } catch (...) {
        tell_failure(where, std::runtime_error("unknown error"), parent, boxes);
    }
}

}  // namespace detail
}  // namespace velquor::app
