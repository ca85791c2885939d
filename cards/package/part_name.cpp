/*
 * Turns part names into other part names purely as text, without looking at a package. Only
 * part_key folds letter case; the other two keep the case they are given, so their results still
 * go through part_key when ZipPackage::find looks them up.
 */
#include "cards/package/part_name.h"

#include <vector>

#include "core/text/ascii_case.h"

namespace velquor::cards::package {

std::string part_key(std::string_view name) {
    std::string key;
    key.reserve(name.size());
    for (char c : name) {
        if (c == '\\') c = '/';
        key.push_back(ascii::to_lower(c));
    }
    // A name made only of slashes finds no other character and becomes an empty key.
    const std::size_t first = key.find_first_not_of('/');
    key.erase(0, first == std::string::npos ? key.size() : first);
    return key;
}

std::string resolve_target(std::string_view source_part, std::string_view target) {
    std::string path;
    const bool absolute = !target.empty() && (target.front() == '/' || target.front() == '\\');
    if (!absolute) {
        // The slash stays with the folder: "xl/workbook.xml" and "../media/a.png" join to
        // "xl/../media/a.png", which resolves to "media/a.png".
        const std::size_t slash = source_part.find_last_of("/\\");
        if (slash != std::string_view::npos) path.assign(source_part.substr(0, slash + 1));
    }
    path.append(target);

    // Resolve "." and ".." segment by segment; ".." at the root stays at the root.
    std::vector<std::string_view> segments;
    // The segments are views into `path`, so it must stay unchanged until they are joined below.
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("/\\");
        const std::string_view segment = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        // Dropping empty segments also removes the leading slash of an absolute target.
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
            continue;
        }
        segments.push_back(segment);
    }
    std::string resolved;
    for (std::string_view segment : segments) {
        if (!resolved.empty()) resolved.push_back('/');
        resolved.append(segment);
    }
    return resolved;
}

std::string relationships_part_of(std::string_view part) {
    const std::size_t slash = part.find_last_of("/\\");
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : part.substr(0, slash + 1);
    const std::string_view file = slash == std::string_view::npos ? part : part.substr(slash + 1);
    std::string rels(folder);
    rels.append("_rels/");
    rels.append(file);
    rels.append(".rels");
    return rels;
}

}  // namespace velquor::cards::package
