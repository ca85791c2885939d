// A card's names are its keys: a name given twice would leave one colour of the two when the
// card is read back. Saving makes them distinct the way file managers do, "蝶翅蓝 (2)".
#pragma once

#include <string>
#include <vector>

namespace velquor::record {

// `names` in their order, each later repeat of a name given " (2)", " (3)"... — the lowest
// number whose name is neither in `names` nor given already.
std::vector<std::string> distinct_names(std::vector<std::string> names);

}  // namespace velquor::record
