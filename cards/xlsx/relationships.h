// The relationships of a part (its .rels part): how a package says which part plays which role.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cards/xlsx/zip_package.h"

namespace velquor::cards::xlsx {

struct Relationship {
    std::string id;
    std::string type;
    std::string target;  // resolved part name, without leading "/"
};

// The internal relationships of `source_part` ("" for the package itself); relationships
// with TargetMode="External" point outside the package and are left out. A part without a
// relationships part has none. Throws CardError for a malformed relationships part.
std::vector<Relationship> read_relationships(const ZipPackage& package,
                                             std::string_view source_part);

// The first relationship whose type ends in "/" + `type_name` (transitional and strict OOXML
// share the last segment, e.g. "officeDocument", "sharedStrings").
const Relationship* find_by_type(const std::vector<Relationship>& relationships,
                                 std::string_view type_name);

const Relationship* find_by_id(const std::vector<Relationship>& relationships, std::string_view id);

}  // namespace velquor::cards::xlsx
