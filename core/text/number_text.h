// Numbers as diagnostic messages and tool output write them.
#pragma once

#include <string>

namespace velquor {

// The shortest decimal text that reads back as the same double: "5", "0.1", "1e+20", "-0".
std::string number_text(double number);

}  // namespace velquor
