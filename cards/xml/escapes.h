// The _xHHHH_ escapes with which SpreadsheetML stores characters XML cannot carry.
#pragma once

#include <string>
#include <string_view>

namespace velquor::cards::xml {

// Appends `text` to `out` (UTF-8) with each "_x" + four hex digits + "_" replaced by that
// UTF-16 code unit, read left to right: "_x000D_" is a carriage return, "_x005F_" an
// underscore, so "_x005F_x000D_" stays the literal "_x000D_". A surrogate pair escaped as two
// escapes joins into one character; a lone surrogate becomes U+FFFD.
void append_unescaped(std::string& out, std::string_view text);

}  // namespace velquor::cards::xml
