/*
 * Turns a caught exception into a modal warning box, either at once or through a callable kept for
 * later.
 */
#include "app/platform/failure_box.h"

#include "app/platform/failure_messages.h"
#include "app/platform/platform_services.h"

namespace velquor::app {

void show_failure_box(QWidget* parent, MessageBoxService& boxes, const std::exception& failure) {
    boxes.warning(parent, failure_title(), failure_message(failure));
}

TellFailure failure_box(QWidget* parent, MessageBoxService& boxes) {
    // Captures the service by reference and the parent as a bare pointer, so both must outlive the
    // callable.
    return [parent, &boxes](const std::exception& failure) {
        show_failure_box(parent, boxes, failure);
    };
}

}  // namespace velquor::app
