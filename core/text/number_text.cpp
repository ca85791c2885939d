/*
 * Formats through std::to_chars, which ignores the locale and needs at most 24 characters here.
 */
#include "core/text/number_text.h"

#include <charconv>

namespace velquor {

std::string number_text(double number) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, result.ptr);
}

}  // namespace velquor
