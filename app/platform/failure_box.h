// The box "错误" that tells the user why the match run or the eyedropper failed: the failure in
// Chinese, under the platform's warning icon. It is what these handlers give run_handler as
// their way of telling the user.
#pragma once

#include <exception>

#include "core/failure_report.h"

class QWidget;

namespace velquor::app {

class MessageBoxService;

// The box over `parent`; returns once it is closed.
void show_failure_box(QWidget* parent, MessageBoxService& boxes, const std::exception& failure);

// For run_handler: each failure caught gets the box over `parent`.
TellFailure failure_box(QWidget* parent, MessageBoxService& boxes);

}  // namespace velquor::app
