#include "record/distinct_names.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace velquor::record {

std::vector<std::string> distinct_names(std::vector<std::string> names) {
    // Every name as given, so that "蓝 (2)" further down is not taken by the second "蓝".
    std::unordered_set<std::string> taken(names.begin(), names.end());
    std::unordered_set<std::string> kept;
    std::unordered_map<std::string, unsigned> next_number;  // by name: the number to try next
    for (std::string& name : names) {
        if (kept.insert(name).second) continue;
        unsigned& number = next_number.try_emplace(name, 2).first->second;
        std::string numbered;
        do {
            numbered = name + " (" + std::to_string(number++) + ")";
        } while (taken.count(numbered) != 0 || kept.count(numbered) != 0);
        kept.insert(numbered);
        name = std::move(numbered);
    }
    return names;
}

}  // namespace velquor::record
