// What the user reads in the box "错误" when a match run or an eyedropper run fails: a short
// Chinese text, made from the failure's data, that names what to fix. Every such text is
// written here and nowhere else.
#pragma once

#include <exception>

#include <QString>

#include "core/error.h"

namespace velquor::app {

// The box's title.
QString failure_title();

// The text for `failure`; a failure without a known reason gets a general text that quotes
// its technical message.
QString failure_message(const std::exception& failure);
// The text for a card in one of the other common layouts (details().other_layout), which the
// box offers to convert.
QString other_layout_message(const FaultDetails& details);
inline constexpr char kConvertOffer[] = "转换为色卡…";

// The text for a list of "批量命名" that cannot be read: its file or its workbook, in the words
// of a list rather than a card's.
QString list_failure_message(const std::exception& failure);

// The same for a card read that failed off the event-loop thread ("色卡读取失败。" where the
// failure is no std::exception).
QString card_read_failure_message(const std::exception_ptr& failure);

}  // namespace velquor::app
