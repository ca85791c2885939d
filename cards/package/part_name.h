// Part names inside an Open Packaging package and how relationship targets resolve to them.
#pragma once

#include <string>
#include <string_view>

namespace velquor::cards::package {

// The key under which a part is looked up: "\" read as "/", no leading "/", ASCII letters in
// lower case. Producers disagree on all three, while part names are case-insensitive.
std::string part_key(std::string_view name);

// The part a relationship target names, as a part name without leading "/": an absolute
// target ("/xl/workbook.xml") from the package root, a relative one from the folder of
// `source_part`; "." and ".." segments are resolved ("/" is the root of the package).
std::string resolve_target(std::string_view source_part, std::string_view target);

// The relationships part of `part`: "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels";
// the package's own relationships (source "") are "_rels/.rels".
std::string relationships_part_of(std::string_view part);

}  // namespace velquor::cards::package
