// libFuzzer target: the quick scanner against expat. The input is a sheet part and a
// shared-string part (split at the first NUL byte) in a one-sheet workbook; reading it with
// the scanner and with expat alone must give the same cells and texts, or the same error. The
// sheet part is also scanned whole from a buffer of its exact size and streamed in pieces of a
// few bytes: both must give up or both give the same events.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "cards/xlsx/ooxml_namespaces.h"
#include "cards/xlsx/xlsx_reader.h"
#include "cards/xml/xml_scanner.h"
#include "tests/support/stored_zip.h"

namespace {

using velquor::CellKind;
using velquor::cards::CardError;
using velquor::cards::Sheet;

constexpr velquor::cards::xml::KnownNamespaces kNamespaces = velquor::cards::xlsx::kOoxmlNamespaces;

std::variant<Sheet, std::string> read(const std::vector<unsigned char>& bytes, bool quick) {
    try {
        return velquor::cards::read_xlsx(bytes, {.quick_scan = quick});
    } catch (const CardError& e) {
        return std::string(e.what());
    }
}

bool same(const Sheet& a, const Sheet& b) {
    if (a.texts != b.texts || a.cells.size() != b.cells.size() || a.row_count != b.row_count ||
        a.col_count != b.col_count)
        return false;
    for (std::size_t i = 0; i < a.cells.size(); ++i) {
        const auto& x = a.cells[i];
        const auto& y = b.cells[i];
        if (x.row != y.row || x.col != y.col || x.kind != y.kind) return false;
        if (x.kind == CellKind::Text
                ? x.text != y.text
                : std::bit_cast<std::uint64_t>(x.number) != std::bit_cast<std::uint64_t>(y.number))
            return false;
    }
    return true;
}

// The events as one text; pieces of text joined, since the readings may cut it anywhere.
class Recorder final : public velquor::cards::xml::XmlHandler {
  public:
    velquor::cards::xml::ElementCode on_start(
        const velquor::cards::xml::XmlName& name,
        const velquor::cards::xml::XmlAttributes& attributes) override {
        events_ += "\x01<" + std::to_string(static_cast<int>(name.ns)) + std::string(name.local);
        for (const auto& attribute : attributes) {
            events_ += "\x01 " + std::to_string(static_cast<int>(attribute.name.ns)) +
                       std::string(attribute.name.local) + "=" + std::string(attribute.value);
        }
        return static_cast<velquor::cards::xml::ElementCode>(++count_);
    }
    void on_end(velquor::cards::xml::ElementCode element) override {
        events_ += "\x01>" + std::to_string(element);
    }
    void on_text(std::string_view text) override {
        if (!events_.ends_with('\x02')) events_ += "\x01\x02";
        events_.insert(events_.size() - 1, text);
    }
    const std::string& events() const { return events_; }

  private:
    std::string events_;
    int count_ = 0;
};

// The sheet scanned whole and streamed: both give up, or both give the same events.
void scan_both_ways(const std::string& part, std::size_t piece) {
    const auto exact = std::make_unique<char[]>(part.size());
    std::copy(part.begin(), part.end(), exact.get());
    Recorder whole, streamed;
    const bool whole_taken = velquor::cards::xml::scan_xml_text(
        std::string_view(exact.get(), part.size()), kNamespaces, whole);
    std::size_t at = 0;
    const bool streamed_taken = velquor::cards::xml::scan_xml_part(
        [&](char* buffer, std::size_t capacity) {
            const std::size_t n = std::min({piece, capacity, part.size() - at});
            std::copy_n(part.data() + at, n, buffer);
            at += n;
            return n;
        },
        kNamespaces, streamed);
    if (whole_taken != streamed_taken) std::abort();
    if (whole_taken && whole.events() != streamed.events()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\0');
    const std::string sheet(input.substr(0, split));
    // Without a NUL, a small valid table, so that the sheet part is always reached.
    const std::string strings(
        split == std::string_view::npos
            ? "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
              "<si><t>a</t></si><si><t>b</t></si></sst>"
            : input.substr(split + 1));
    scan_both_ways(sheet, 1 + size % 13);
    const std::vector<unsigned char> bytes = velquor::testing::one_sheet_xlsx(sheet, strings);
    const auto quick = read(bytes, true);
    const auto reference = read(bytes, false);
    if (quick.index() != reference.index()) std::abort();
    if (const auto* message = std::get_if<std::string>(&quick)) {
        if (*message != std::get<std::string>(reference)) std::abort();
    } else if (!same(std::get<Sheet>(quick), std::get<Sheet>(reference))) {
        std::abort();
    }
    return 0;
}
