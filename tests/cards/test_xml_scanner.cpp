// The quick XML scanner against expat: on the shapes it takes it must hand a handler the same
// events; on everything else it must give up, and a workbook read with it must come out (cells,
// texts, or the error message) exactly as one read by expat alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "cards/package/zip_package.h"
#include "cards/xlsx/ooxml_namespaces.h"
#include "cards/xlsx/xlsx_reader.h"
#include "cards/xml/expat_reader.h"
#include "cards/xml/plain_runs.h"
#include "cards/xml/xml_scanner.h"
#include "tests/cards/test_xlsx_support.h"
#include "tests/support/stored_zip.h"

namespace velquor::cards {
namespace {

using xml::ElementCode;
using xml::XmlAttributes;
using xml::XmlName;

// The namespaces of a workbook, as the .xlsx reader hands them to both readers.
constexpr xml::KnownNamespaces kNamespaces = xlsx::kOoxmlNamespaces;

// Writes the events down; text pieces are joined, since each reader may cut text anywhere.
class Recorder final : public xml::XmlHandler {
  public:
    // Pending text is written out first, so that it stands before this tag in the record. The
    // returned code is the running count of starts modulo 64: the first element gets 1, the 63rd
    // 63, the 64th 0. Codes thus repeat in a long part, but neighbouring elements get different
    // ones.
    ElementCode on_start(const XmlName& name, const XmlAttributes& attributes) override {
        flush();
        events_ += "<" + describe(name);
        for (const xml::XmlAttribute& attribute : attributes)
            events_ += " [" + describe(attribute.name) + "]=[" + std::string(attribute.value) + "]";
        events_ += ">";
        return static_cast<ElementCode>(++count_ % 64);
    }
    // The reader passes back the code that on_start returned, and it goes into the record, so a
    // reader that pairs an end tag with the wrong start is found out: <a><b/></a> must end with
    // </2></1>.
    void on_end(ElementCode element) override {
        flush();
        events_ += "</" + std::to_string(element) + ">";
    }
    // Only collects: the text is written down at the next tag or when the events are asked for.
    void on_text(std::string_view text) override { text_ += text; }

    // The flush takes in text that no tag has followed yet. The reference is to the recorder's own
    // string, so it must not outlive the recorder, and later events change it.
    const std::string& events() {
        flush();
        return events_;
    }

  private:
    // A name is recorded as namespace number and local part, without its prefix, so x:row and row
    // come out alike when both are in the same namespace.
    static std::string describe(const XmlName& name) {
        return std::to_string(static_cast<int>(name.ns)) + ":" + std::string(name.local);
    }
    // Empty text leaves no mark, so a reader that reports an empty piece and one that reports none
    // give the same record.
    void flush() {
        if (!text_.empty()) events_ += "{" + text_ + "}";
        text_.clear();
    }
    std::string events_, text_;
    int count_ = 0;
};

// Both alternatives are strings, so only the index tells them apart: 0 holds the events, 1 the
// error message. That is also why the results are built with in_place_index, as the type alone
// would be ambiguous. The XML is wrapped in a zip in memory because read_with_expat takes a part
// stream, not a string.
std::variant<std::string, std::string> expat_events(const std::string& xml) {
    const std::vector<unsigned char> zip = velquor::testing::stored_zip({{"part.xml", xml}});
    const package::ZipPackage package(zip);
    package::PartStream part = package.open(*package.find("part.xml"), "part.xml");
    Recorder recorder;
    // Only a CardError becomes a result; another exception leaves the function and fails the test
    // that called it.
    try {
        xml::read_with_expat(part, recorder, kNamespaces);
    } catch (const CardError& e) {
        return std::variant<std::string, std::string>(std::in_place_index<1>, e.what());
    }
    return std::variant<std::string, std::string>(std::in_place_index<0>, recorder.events());
}

constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

std::string sheet(const std::string& cells) {
    return std::string("<worksheet xmlns=\"") + kMain + "\"><sheetData>" + cells +
           "</sheetData></worksheet>";
}

// The name becomes part of the GoogleTest test name, so it must be unique in its table and hold
// only letters, digits and underscores. The same goes for the other two case types.
struct TakenCase {
    const char* name;
    std::string xml;
};

// Each case must be well-formed XML, as ScannerTakes first asserts that expat reads it without
// error. It need not be a sensible worksheet, though the workbook tests below use these as sheet
// parts too.
const TakenCase kTaken[] = {
    {"declaration_and_inline_string",
     "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n" +
         sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Red</t></is></c></row>")},
    {"bom_without_declaration", "\xEF\xBB\xBF" + sheet("<row/>")},
    {"single_quotes_lower_case_encoding", "<?xml version='1.0' encoding='utf-8'?><a b='1'/>"},
    {"prefixed_namespace", std::string("<x:worksheet xmlns:x=\"") + kMain +
                               "\"><x:sheetData><x:row><x:c t=\"s\"><x:v>0</x:v></x:c>"
                               "</x:row></x:sheetData></x:worksheet>"},
    {"default_namespace_undeclared", std::string("<a xmlns=\"") + kMain + "\"><b xmlns=\"\"/></a>"},
    {"unknown_namespace", "<a xmlns=\"urn:other\" xmlns:q=\"urn:q\"><q:b/></a>"},
    {"entities_and_character_references",
     "<a>&lt;&gt;&amp;&quot;&apos; &#65;&#x4E2D;&#x4e2d;&#x1F600;&#13;&#9;</a>"},
    {"attribute_values_normalised", "<a b=\"x&amp;y&#9;z\tw\nv &#10;\" c='\"'/>"},
    {"namespaced_attributes",
     "<a xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
     "r:id=\"rId1\" xml:space=\"preserve\" id=\"2\"/>"},
    {"utf8_text_and_lone_brackets", "<a>中文 ñ 😀 a]]b ]> &gt; x>y</a>"},
    {"white_space_around_root", "\n\t <a >\n <b\n/> </a \n>\n\n"},
    {"one_pass_and_general_tags_mixed",
     "<a b=\"1\" c=\"x y\"><b  c=\"1\"/><b c = \"2\" /><b c='3'/><b c=\"'\"/>"
     "<b\tc=\"4\"/><b c=\"&#65;\"/><b></b ><b/></a>"},
    {"rich_runs_and_formula",
     sheet("<row><c t=\"inlineStr\"><is><r><rPr><b/></rPr><t xml:space=\"preserve\"> A"
           "</t></r><r><t>B</t></r><rPh><t>x</t></rPh></is></c><c t=\"str\"><f>A1&amp;\"x\""
           "</f><v>AB</v></c></row>")},
};

void PrintTo(const TakenCase& c, std::ostream* os) { *os << c.name; }

// Returns whether the scanner took the whole part. When it did not, the recorder may already hold
// events from before it gave up.
bool scan_byte_by_byte(const std::string& xml, Recorder& recorder) {
    std::size_t at = 0;
    return xml::scan_xml_part(
        [&](char* buffer, std::size_t) {
            // A count of zero tells the scanner that the part has ended. Both returns spell out
            // std::size_t, since a lambda without a declared return type must return one type
            // throughout.
            if (at == xml.size()) return std::size_t{0};
            *buffer = xml[at++];
            return std::size_t{1};
        },
        kNamespaces, recorder);
}

// The leading :: is needed: inside this namespace plain `testing` finds the project's own
// namespace of that name before GoogleTest's.
class ScannerTakes : public ::testing::TestWithParam<TakenCase> {};

// The runs read many bytes at a time must end where the character table says, for every byte at
// every place in a block and across blocks.
TEST(PlainRuns, EndAtTheFirstByteTheCharacterTableRefuses) {
    using xml::scanning::has;
    struct Run {
        xml::scanning::CharFlag flag;
        const char* (*skip)(const char*, const char*);
        char end;  // a byte the run stops at, where the tag or text ends
    };
    const Run runs[] = {{xml::scanning::kTextPlain, xml::scanning::skip_plain_text, '<'},
                        {xml::scanning::kValuePlain, xml::scanning::skip_plain_value, '"'}};
    // The string is longer than the run, so seven bytes of 'a' follow the end byte at 40; a run
    // that reads past its end byte gives a wrong length instead of happening to stop at the end of
    // the string.
    constexpr std::size_t kEndAt = 40;
    for (const Run& run : runs) {
        for (int byte = 0; byte < 256; ++byte) {
            for (std::size_t at = 0; at < kEndAt; ++at) {
                std::string bytes(48, 'a');
                bytes[kEndAt] = run.end;
                // Written after the end byte but never over it, because `at` stays below kEndAt.
                bytes[at] = static_cast<char>(byte);
                const char* const begin = bytes.data();
                // The table itself gives the expected length: a byte it admits lets the run go on
                // to the end byte, so the length is 40, while a refused byte at place 5 stops it
                // there with length 5. This relies on 'a' being plain for both flags.
                const std::size_t expected = has(static_cast<char>(byte), run.flag) ? kEndAt : at;
                ASSERT_EQ(run.skip(begin, begin + bytes.size()) - begin, expected)
                    << "byte " << byte << " at " << at;
            }
        }
    }
}

TEST_P(ScannerTakes, WithTheEventsExpatGives) {
    const std::string& xml = GetParam().xml;
    Recorder recorder;
    ASSERT_TRUE(xml::scan_xml_text(xml, kNamespaces, recorder));
    const auto expected = expat_events(xml);
    // The message is evaluated only when the assertion fails, that is, when the variant really
    // holds an error; std::get<1> on a variant that holds events would throw.
    ASSERT_EQ(expected.index(), 0u) << std::get<1>(expected);
    EXPECT_EQ(recorder.events(), std::get<0>(expected));

    // The same in pieces of one byte: every token then straddles a refill.
    Recorder streamed;
    ASSERT_TRUE(scan_byte_by_byte(xml, streamed));
    EXPECT_EQ(streamed.events(), std::get<0>(expected));
}

INSTANTIATE_TEST_SUITE_P(PlainShapes, ScannerTakes, ::testing::ValuesIn(kTaken),
                         [](const auto& info) { return std::string(info.param.name); });

// A part of some hundred kilobytes, longer than the stream buffer: tags and texts cut by its end
// at every offset, open elements' names kept while the buffer moves, a tag and a text longer
// than a chunk.
std::string long_part() {
    std::string xml = std::string("<x:worksheet xmlns:x=\"") + kMain + "\"><x:sheetData>";
    std::string nest_open, nest_close;
    // Builds 40 elements nested in one another. Opening tags are appended and closing tags put in
    // front, so the innermost closes first. Each name is different and longer than the one before,
    // such as x:level2-nn, so a kept name that was damaged or mixed up cannot match its end tag by
    // chance.
    for (int depth = 0; depth < 40; ++depth) {
        const std::string name = "x:level" + std::to_string(depth) + "-" + std::string(depth, 'n');
        nest_open += "<" + name + " a=\"" + std::to_string(depth) + "\">";
        nest_close = "</" + name + " >" + nest_close;
    }
    for (int row = 1; row <= 1500; ++row) {
        xml += "<x:row r=\"" + std::to_string(row) + "\"><x:c r=\"A" + std::to_string(row) +
               "\" t=\"inlineStr\"><x:is><x:t>colour &amp; " + std::to_string(row) +
               " &#x4E2D;</x:t></x:is></x:c>";
        // Fifteen of the 1500 rows, from 100 to 1500, carry the deep nest.
        if (row % 100 == 0) xml += nest_open + "deep" + nest_close;
        xml += "</x:row>";
    }
    // The attribute value is in single quotes and the text ends in a reference, so neither huge
    // token consists of plain bytes in the most common shape alone.
    xml += "<x:row><x:c t='inlineStr' long='" + std::string(100000, 'v') + "'><x:is><x:t>" +
           std::string(150000, 't') + "&lt;</x:t></x:is></x:c></x:row>";
    return xml + "</x:sheetData></x:worksheet>";
}

TEST(ScannerStreams, InPiecesOfAnySizeWithTheEventsExpatGives) {
    const std::string xml = long_part();
    const auto expected = expat_events(xml);
    ASSERT_EQ(expected.index(), 0u) << std::get<1>(expected);
    Recorder whole;
    ASSERT_TRUE(xml::scan_xml_text(xml, kNamespaces, whole));
    EXPECT_EQ(whole.events(), std::get<0>(expected));
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4093},
                                    std::size_t{65536}, std::size_t{100003}}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        std::size_t at = 0;
        Recorder streamed;
        ASSERT_TRUE(xml::scan_xml_part(
            [&](char* buffer, std::size_t capacity) {
                // The smallest of three limits: the wanted piece, the room in the buffer, which
                // the copy must not overrun, and what is left of the part. When nothing is left
                // this gives 0, the sign for the end.
                const std::size_t n = std::min({piece, capacity, xml.size() - at});
                xml.copy(buffer, n, at);
                at += n;
                return n;
            },
            kNamespaces, streamed));
        EXPECT_EQ(streamed.events(), std::get<0>(expected));
    }
}

struct BodyCase {
    const char* name;
    std::string body;  // the content of one cell or shared-string item
};

// Each body is well-formed, so expat must read it without error in both prefix forms. The workbook
// tests use the same bodies under other cell types and as shared-string items.
const BodyCase kBodies[] = {
    {"value", "<v>12</v>"},
    {"empty_value", "<v></v>"},
    {"inline_string", "<is><t>Red</t></is>"},
    {"text", "<t>Red</t>"},
    {"preserved_text", "<is><t xml:space=\"preserve\"> a </t></is>"},
    {"references_and_escapes", "<t>a&amp;b&#x4E2D;&lt;_x000D_</t>"},
    {"utf8", "<is><t>中文 😀</t></is>"},
    {"blank_in_tag", "<v >1</v>"},
    {"blank_in_end_tag", "<v>1</v >"},
    {"white_space_first", "\n<v>1</v>"},
    {"formula_then_value", "<f>A1</f><v>2</v>"},
    {"value_then_more", "<v>1</v><extLst/>"},
    {"rich_runs", "<is><r><rPr><b/></rPr><t>a</t></r><r><t>b</t></r></is>"},
    {"phonetic_run", "<t>a</t><rPh sb=\"0\" eb=\"1\"><t>b</t></rPh><phoneticPr fontId=\"1\"/>"},
    {"other_space", "<is><t xml:space=\"default\">a</t></is>"},
    {"preserved_value", "<v xml:space=\"preserve\">1</v>"},
    {"child_in_another_namespace", "<v xmlns=\"urn:other\">1</v>"},
    {"element_in_text", "<v>1<b/></v>"},
};

void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

// A sheet of one cell holding `body`, every name in `prefix` where one is given.
std::string cell_with(const std::string& body, const std::string& prefix = "") {
    const std::string p = prefix.empty() ? "" : prefix + ":";
    const std::string declaration =
        std::string(" xmlns") + (prefix.empty() ? "" : ":" + prefix) + "=\"" + kMain + "\"";
    std::string prefixed = body;
    if (!prefix.empty()) {
        // Puts the prefix behind each '<' or '</'. With x, <v>1</v> first becomes <x:v>1</v>; the
        // search goes on past that '<', finds the next at 6, sees the slash at 7 and inserts at 8.
        // Markup starting with <! is left alone. Attributes are not touched, so in <x:v
        // xmlns="urn:other"> the element stays in the main namespace, whereas without a prefix it
        // moves to the other one.
        for (std::size_t at = 0; (at = prefixed.find('<', at)) != std::string::npos; ++at) {
            const std::size_t name = prefixed[at + 1] == '/' ? at + 2 : at + 1;
            if (prefixed[name] != '!') prefixed.insert(name, p);
        }
    }
    return "<" + p + "worksheet" + declaration + "><" + p + "sheetData><" + p + "row><" + p +
           "c t=\"inlineStr\">" + prefixed + "</" + p + "c></" + p + "row></" + p + "sheetData></" +
           p + "worksheet>";
}

class CellBodies : public ::testing::TestWithParam<BodyCase> {};

TEST_P(CellBodies, WithTheEventsExpatGives) {
    for (const std::string prefix : {"", "x"}) {
        SCOPED_TRACE("prefix \"" + prefix + "\"");
        const std::string xml = cell_with(GetParam().body, prefix);
        const auto expected = expat_events(xml);
        ASSERT_EQ(expected.index(), 0u) << std::get<1>(expected);
        Recorder whole, streamed;
        ASSERT_TRUE(xml::scan_xml_text(xml, kNamespaces, whole));
        ASSERT_TRUE(scan_byte_by_byte(xml, streamed));
        EXPECT_EQ(whole.events(), std::get<0>(expected));
        EXPECT_EQ(streamed.events(), std::get<0>(expected));
    }
}

INSTANTIATE_TEST_SUITE_P(CellsAndItems, CellBodies, ::testing::ValuesIn(kBodies),
                         [](const auto& info) { return std::string(info.param.name); });

struct LeftCase {
    const char* name;
    // A std::string rather than a pointer, because a case may hold zero bytes: the UTF-16 one is
    // built with its length of 10, where a plain literal would be cut at its first zero, after
    // three bytes.
    std::string xml;
};

// Some of these are well-formed and some not: the scanner leaves all of them to expat.
const LeftCase kLeft[] = {
    {"doctype", "<!DOCTYPE a><a/>"},
    {"comment", "<a><!-- x --></a>"},
    {"processing_instruction", "<a><?pi x?></a>"},
    {"cdata", "<a><![CDATA[x]]></a>"},
    {"carriage_return", "<a>x\r\ny</a>"},
    {"carriage_return_in_attribute", "<a b=\"x\ry\"/>"},
    {"utf16", std::string("\xFF\xFE<\0a\0/\0>\0", 10)},
    {"latin1_declared", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>"},
    {"version_1_1", "<?xml version=\"1.1\"?><a/>"},
    {"declaration_not_first", " <?xml version=\"1.0\"?><a/>"},
    {"undefined_entity", "<a>&nbsp;</a>"},
    {"reference_to_nul", "<a>&#0;</a>"},
    {"upper_case_hex_reference", "<a>&#X41;</a>"},
    {"reference_beyond_unicode", "<a>&#x110000;</a>"},
    {"unbound_prefix", "<p:a/>"},
    {"unbound_attribute_prefix", "<a p:b=\"1\"/>"},
    {"duplicate_attribute", "<a b=\"1\" b=\"2\"/>"},
    {"duplicate_expanded_attribute",
     "<a xmlns:p=\"urn:x\" xmlns:q=\"urn:x\" p:b=\"1\" q:b=\"2\"/>"},
    {"empty_prefix_declaration", "<a xmlns:p=\"\"/>"},
    {"reserved_prefix", "<a xmlns:xml=\"http://www.w3.org/XML/1998/namespace\"/>"},
    {"mismatched_end_tag", "<a></b>"},
    {"unclosed_root", "<a><b></b>"},
    {"second_root", "<a/><b/>"},
    {"text_after_root", "<a/>x"},
    {"cdata_end_in_text", "<a>]]></a>"},
    {"control_character", "<a>\x01</a>"},
    {"overlong_utf8", "<a>\xC0\x80</a>"},
    {"truncated_utf8", "<a>\xE4\xB8</a>"},
    {"noncharacter_ffff", "<a>\xEF\xBF\xBF</a>"},
    {"lt_in_attribute", "<a b=\"<\"/>"},
    {"gt_in_attribute", "<a b=\">\"/>"},
    {"no_space_between_attributes", "<a b=\"1\"c=\"2\"/>"},
    {"non_ascii_name", "<名/>"},
    {"empty_part", ""},
};

void PrintTo(const LeftCase& c, std::ostream* os) { *os << c.name; }

class ScannerLeaves : public ::testing::TestWithParam<LeftCase> {};

// Only the refusal counts. The scanner may have sent events before it met what it does not take,
// as in <a/><b/>, so the record is not compared.
TEST_P(ScannerLeaves, ToExpat) {
    Recorder recorder;
    EXPECT_FALSE(xml::scan_xml_text(GetParam().xml, kNamespaces, recorder));
}

INSTANTIATE_TEST_SUITE_P(OtherShapes, ScannerLeaves, ::testing::ValuesIn(kLeft),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- whole workbooks: the scanner's reading against expat's ----

std::string read_both_ways(const std::vector<unsigned char>& bytes) {
    // Turns one reading into a single string, either the described sheet with its numbers and text
    // count or the error message, so that success and failure are compared in the same way.
    const auto read = [&](bool quick) -> std::string {
        try {
            const Sheet sheet = read_xlsx(bytes, {.quick_scan = quick});
            std::string all;
            for (const std::string& line : testing::describe_all(sheet)) all += line + "\n";
            for (const Cell& cell : sheet.cells)
                all += std::to_string(std::bit_cast<std::uint64_t>(cell.number)) + " ";
            return all + std::to_string(sheet.texts.size()) + " texts";
        } catch (const CardError& e) {
            return std::string("error: ") + e.what();
        }
    };
    // Expat's reading is the standard, and it is what the caller gets back for checks of its own.
    // The comparison is an EXPECT because GoogleTest's ASSERT macros cannot be used in a function
    // that returns a value.
    const std::string reference = read(false);
    EXPECT_EQ(read(true), reference);
    return reference;
}

TEST(ScannerInWorkbooks, SheetPartsReadAsByExpat) {
    for (const TakenCase& c : kTaken) {
        SCOPED_TRACE(c.name);
        read_both_ways(velquor::testing::one_sheet_xlsx(c.xml, "<sst/>"));
    }
    // Each of these shapes is tried in both places, as the sheet itself and as the shared strings
    // beside an empty sheet. Many give an error, and then the two messages must agree.
    for (const LeftCase& c : kLeft) {
        SCOPED_TRACE(c.name);
        read_both_ways(velquor::testing::one_sheet_xlsx(c.xml, "<sst/>"));
        read_both_ways(velquor::testing::one_sheet_xlsx(sheet(""), c.xml));
    }
}

TEST(ScannerInWorkbooks, CellBodiesReadAsByExpat) {
    const std::string strings = std::string("<sst xmlns=\"") + kMain + "\"><si><t>a</t></si></sst>";
    for (const BodyCase& c : kBodies) {
        SCOPED_TRACE(c.name);
        // Runs each body under seven cell types, including those it does not suit, so that
        // mismatches of type and content are compared as well.
        for (const char* type : {"inlineStr", "s", "str", "b", "e", "n", "d"}) {
            std::string xml = cell_with(c.body);
            // The first "inlineStr" is the type of the cell, as it stands before the body; 9 is
            // the length of that word.
            xml.replace(xml.find("inlineStr"), 9, type);
            read_both_ways(velquor::testing::one_sheet_xlsx(xml, strings));
        }
        // The body stands in two items in a row, so anything a reader carries over from the first
        // shows in the second.
        read_both_ways(velquor::testing::one_sheet_xlsx(
            cell_with("<is><t>x</t></is>"), std::string("<sst xmlns=\"") + kMain + "\"><si>" +
                                                c.body + "</si><si>" + c.body + "</si></sst>"));
    }
}

TEST(ScannerInWorkbooks, CellErrorsKeepExpatsMessage) {
    // The handler's own errors come from the expat reading, with its line number.
    const std::string message = read_both_ways(velquor::testing::one_sheet_xlsx(
        sheet("\n<row><c r=\"A1\" t=\"s\"><v>7</v></c></row>"),
        std::string("<sst xmlns=\"") + kMain + "\"><si><t>a</t></si></sst>"));
    EXPECT_NE(message.find("(line 2)"), std::string::npos) << message;
    EXPECT_NE(message.find("shared string index \"7\" is out of range"), std::string::npos);
}

TEST(ScannerInWorkbooks, FixturesAndCorpusReadAsByExpat) {
    std::size_t files = 0;
    for (const std::string& folder : {std::string(VELQUOR_SOURCE_DIR) + "/tests/fixtures/xlsx",
                                      std::string(VELQUOR_CORPUS_DIR) + "/calamine"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            // Other files in the folder are passed over. The comparison is case-sensitive, and
            // subfolders are not searched.
            if (entry.path().extension() != ".xlsx") continue;
            SCOPED_TRACE(entry.path().string());
            read_both_ways(testing::file_bytes(entry.path().string()));
            ++files;
        }
    }
    // Guards against passing with nothing compared: at least 81 workbooks must have been read from
    // the two folders together.
    EXPECT_GT(files, 80u);
}

}  // namespace
}  // namespace velquor::cards
