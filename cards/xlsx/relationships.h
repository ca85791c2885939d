// The relationships of a part (its .rels part): how a package says which part plays which role.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cards/package/zip_package.h"

namespace velquor::cards::xlsx {

struct Relationship {
    std::string id;
    std::string type;
    std::string target;  // resolved part name, without leading "/"
};

// The first internal relationship of `source_part` ("" for the package itself) whose type ends
// in "/" + `type_name` (transitional and strict OOXML share the last segment, e.g.
// "officeDocument", "sharedStrings"). Relationships with TargetMode="External" point outside
// the package and never match. A part without a relationships part has none. Only the match is
// kept, so a huge relationships part costs no memory. Throws CardError for a malformed part.
// Read by the quick scanner where `quick_scan` (expat where it gives up), else by expat alone.
std::optional<Relationship> find_relationship_by_type(const package::ZipPackage& package,
                                                      std::string_view source_part,
                                                      std::string_view type_name, bool quick_scan);

// The same for the relationship with the given Id.
std::optional<Relationship> find_relationship_by_id(const package::ZipPackage& package,
                                                    std::string_view source_part,
                                                    std::string_view id, bool quick_scan);

}  // namespace velquor::cards::xlsx
