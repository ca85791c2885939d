/*
 * Looks up one relationship of a part by streaming its relationships part through a handler that
 * keeps only the first match. Both public functions lead to the same search and differ only in the
 * criterion they pass, an Id or the last segment of a type. The handler does all its work on start
 * tags, because a relationship is described wholly by attributes.
 */
#include "cards/xlsx/relationships.h"

#include "cards/package/part_name.h"
#include "cards/xlsx/ooxml_namespaces.h"
#include "cards/xml/part_reading.h"

namespace velquor::cards::xlsx {
namespace {

bool type_is(std::string_view type, std::string_view type_name) {
    // The strict size comparison guarantees a character before the suffix, so the index below
    // cannot underflow. That character must be a slash: ".../sharedStrings" matches
    // "sharedStrings", but ".../mysharedStrings" does not.
    return type.size() > type_name.size() && type.ends_with(type_name) &&
           type[type.size() - type_name.size() - 1] == '/';
}

class RelationshipsHandler final : public xml::XmlHandler {
  public:
    // Matches by Id when `id` is given, else by type.
    RelationshipsHandler(std::string_view source_part, std::optional<std::string_view> id,
                         std::string_view type_name)
        : source_part_(source_part), id_(id), type_name_(type_name) {}

    xml::ElementCode on_start(const xml::XmlName& name,
                              const xml::XmlAttributes& attributes) override {
        // Once something is found, later elements are skipped, so document order decides between
        // several matches.
        if (!found_ && name.is(kPackageRelationships, "Relationship")) match(attributes);
        return 0;
    }
    void on_end(xml::ElementCode) override {}
    void on_text(std::string_view) override {}

    std::optional<Relationship>& found() { return found_; }

  private:
    void match(const xml::XmlAttributes& attributes) {
        const auto mode = attributes.find(xml::Namespace::None, "TargetMode");
        // An absent TargetMode counts as internal, like any value other than exactly "External".
        if (mode && *mode == "External") return;
        const auto id = attributes.find(xml::Namespace::None, "Id");
        const auto type = attributes.find(xml::Namespace::None, "Type");
        const auto target = attributes.find(xml::Namespace::None, "Target");
        if (!id || !type || !target) return;  // unusable, and nothing to do with us
        // With an Id given, the type is not compared at all, though the attribute must still be
        // present.
        if (id_ ? *id != *id_ : !type_is(*type, type_name_)) return;
        // The target is resolved against the source part, so callers get a package part name
        // rather than the relative path written in the XML.
        found_ = Relationship{std::string(*id), std::string(*type),
                              package::resolve_target(source_part_, *target)};
    }

    // These views are borrowed from the caller's arguments and must outlive the handler; only
    // `found_` owns its strings.
    std::string_view source_part_;
    std::optional<std::string_view> id_;
    std::string_view type_name_;
    std::optional<Relationship> found_;
};

std::optional<Relationship> find_relationship(const package::ZipPackage& package,
                                              std::string_view source_part,
                                              std::optional<std::string_view> id,
                                              std::string_view type_name, bool quick_scan) {
    const std::string rels_part = package::relationships_part_of(source_part);
    const auto entry = package.find(rels_part);
    // A missing relationships part gives the same nullopt as a search without a match, so callers
    // cannot tell the two apart.
    if (!entry) return std::nullopt;
    RelationshipsHandler handler = xml::read_small_part(
        xml::small_part(package, *entry, rels_part, kOoxmlNamespaces, quick_scan),
        [&] { return RelationshipsHandler(source_part, id, type_name); });
    return std::move(handler.found());
}

}  // namespace

std::optional<Relationship> find_relationship_by_type(const package::ZipPackage& package,
                                                      std::string_view source_part,
                                                      std::string_view type_name, bool quick_scan) {
    return find_relationship(package, source_part, std::nullopt, type_name, quick_scan);
}

std::optional<Relationship> find_relationship_by_id(const package::ZipPackage& package,
                                                    std::string_view source_part,
                                                    std::string_view id, bool quick_scan) {
    // The Id makes the optional engaged even when it is an empty string, so the empty type name
    // here is never consulted.
    return find_relationship(package, source_part, id, {}, quick_scan);
}

}  // namespace velquor::cards::xlsx
