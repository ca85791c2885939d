#include "cards/xlsx/relationships.h"

#include "cards/xlsx/part_name.h"
#include "cards/xlsx/xml_parser.h"

namespace velquor::cards::xlsx {
namespace {

class RelationshipsHandler : public XmlHandler {
  public:
    RelationshipsHandler(std::string_view source_part, std::vector<Relationship>& out)
        : source_part_(source_part), out_(out) {}

    void on_start(const XmlName& name, const XmlAttributes& attributes) override {
        if (!name.is(Namespace::PackageRelationships, "Relationship")) return;
        const auto mode = attributes.find(Namespace::None, "TargetMode");
        if (mode && *mode == "External") return;
        const auto id = attributes.find(Namespace::None, "Id");
        const auto type = attributes.find(Namespace::None, "Type");
        const auto target = attributes.find(Namespace::None, "Target");
        if (!id || !type || !target) return;  // unusable, and nothing to do with us
        out_.push_back(
            {std::string(*id), std::string(*type), resolve_target(source_part_, *target)});
    }
    void on_end(const XmlName&) override {}
    void on_text(std::string_view) override {}

  private:
    std::string_view source_part_;
    std::vector<Relationship>& out_;
};

}  // namespace

std::vector<Relationship> read_relationships(const ZipPackage& package,
                                             std::string_view source_part) {
    std::vector<Relationship> relationships;
    const std::string rels_part = relationships_part_of(source_part);
    const auto entry = package.find(rels_part);
    if (!entry) return relationships;
    PartStream stream = package.open(*entry, rels_part);
    RelationshipsHandler handler(source_part, relationships);
    parse_xml_part(stream, handler);
    return relationships;
}

const Relationship* find_by_type(const std::vector<Relationship>& relationships,
                                 std::string_view type_name) {
    for (const Relationship& relationship : relationships) {
        const std::string_view type(relationship.type);
        if (type.size() > type_name.size() && type.ends_with(type_name) &&
            type[type.size() - type_name.size() - 1] == '/')
            return &relationship;
    }
    return nullptr;
}

const Relationship* find_by_id(const std::vector<Relationship>& relationships,
                               std::string_view id) {
    for (const Relationship& relationship : relationships)
        if (relationship.id == id) return &relationship;
    return nullptr;
}

}  // namespace velquor::cards::xlsx
