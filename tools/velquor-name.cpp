// velquor-name: colours named on a card from the command line, for scripts, as "批量命名" names
// them in the record window.
//
//   velquor-name [--json] [--] CARD [COLOUR...]
//   velquor-name [--json] --list FILE [--] CARD
//
// Each COLOUR, or each line of standard input when none is given, in any notation a paste takes
// ("#C86432", "200,100,50", "rgb(200 100 50)"; a line may hold a name beside the colour, as a
// list's row does), is named on CARD: one CSV line a colour, flushed as the input pauses, with
// the columns of the record's CSV export without its header:
//   name,card,R,G,B,hex,ΔE        the name the eye would pick (the ΔE row's first) and its ΔE
// With --json, one JSON object a colour instead:
//   {"input":1,"colour":"#C86432","r":200,"g":100,"b":50,"card":"中国传统颜色",
//    "name":"…","delta_e":2.9,"label":"外墙","rows":{"rgb":{"name":"…","delta_e":3.1},…}}
// Standard input is read as it comes, so that a list of any length takes the memory of a line.
// --list names the rows of a list file as "批量命名" reads it: a workbook (.xlsx, .xls) by its
// content, through the card readers, or a CSV or text file read as it comes; "line" is then the
// row's number.
//
// Exit status: 0 when every colour was named; 1 when the card cannot be read (the reason on
// standard error); 2 for a wrong command line; 3 when some colours could not be read (a line
// on standard error for each, "velquor-name: line 3: no colour in \"…\""), the others named.
#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "cards/card_loader.h"
#include "cards/card_selection.h"
#include "core/error.h"
#include "core/text/unicode_chars.h"
#include "record/batch_naming.h"
#include "record/colour_list.h"
#include "record/export_formats.h"
#include "tools/json_text.h"
#include "tools/utf8_arguments.h"

namespace {

using velquor::record::ListRow;
using velquor::tools::append_json_string;

constexpr const char* kUsage =
    "usage: velquor-name [--json] [--] CARD [COLOUR...]\n"
    "       velquor-name [--json] --list FILE [--] CARD\n"
    "  names each COLOUR (or each line of standard input, or each row of FILE) on CARD, one CSV\n"
    "  line a colour: name,card,R,G,B,hex,ΔE\n"
    "  --json  one JSON object a colour instead\n"
    "  --list  the colours of a list file: a workbook, a CSV or a text file\n"
    "  --      end of the options\n";

// A text as JSON may hold it: a malformed byte as U+FFFD.
std::string valid_utf8(std::string_view text) {
    std::string out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t before = pos;
        const std::optional<char32_t> c = velquor::unicode::next_code_point(text, pos);
        if (c) {
            out.append(text.substr(before, pos - before));
        } else {
            velquor::unicode::append_utf8(out, velquor::unicode::kReplacementCharacter);
            if (pos == before) ++pos;
        }
    }
    return out;
}

std::string delta_e_json(double delta_e) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(std::lround(delta_e * 10)) / 10);
    return text;
}

class Namer {
  public:
    Namer(const velquor::record::BatchNamer& namer, bool json) : namer_(namer), json_(json) {}

    void name(const ListRow& row) {
        if (!row.colour) {
            fail(row, row.problem == velquor::record::RowProblem::too_long
                          ? "the line is longer than " +
                                std::to_string(velquor::record::kMaxLineBytes) + " bytes: no colour"
                          : "no colour in \"" + row.text + "\"");
            return;
        }
        velquor::record::Entry entry;
        try {
            entry = namer_.name(row, "");
        } catch (const velquor::Error& e) {
            fail(row, e.what());
            return;
        }
        const std::string label = entry.own_name;
        entry.own_name.clear();  // the name column is the card's
        out_ += json_ ? json_line(row, entry, label)
                      : velquor::record::csv_line(velquor::record::export_row(entry));
        out_ += '\n';
    }
    // Writes what was named so far: before the input is waited for, and at the end.
    void flush() {
        std::fwrite(out_.data(), 1, out_.size(), stdout);
        std::fflush(stdout);
        out_.clear();
    }
    bool all_named() const { return failures_ == 0; }

  private:
    // A line on standard error, after what was named before it.
    void fail(const ListRow& row, const std::string& why) {
        ++failures_;
        flush();
        std::fprintf(stderr, "velquor-name: line %llu: %s\n",
                     static_cast<unsigned long long>(row.row), why.c_str());
    }

    static std::string json_line(const ListRow& row, const velquor::record::Entry& entry,
                                 const std::string& label) {
        const velquor::Colour8 c = entry.colour;
        std::string line = "{\"input\":" + std::to_string(row.row) + ",\"colour\":";
        append_json_string(line, velquor::colour_text(c, velquor::HexLetters::upper));
        line += ",\"r\":" + std::to_string(c.r) + ",\"g\":" + std::to_string(c.g) +
                ",\"b\":" + std::to_string(c.b) + ",\"card\":";
        append_json_string(line, valid_utf8(entry.card));
        if (const velquor::record::RowName* named = velquor::record::card_name(entry)) {
            line += ",\"name\":";
            append_json_string(line, valid_utf8(named->name));
            line += ",\"delta_e\":" + delta_e_json(named->delta_e);
        }
        if (!label.empty()) {
            line += ",\"label\":";
            append_json_string(line, valid_utf8(label));
        }
        line += ",\"rows\":{";
        bool first = true;
        for (const velquor::record::RowName& name : entry.names) {
            if (!first) line += ',';
            first = false;
            append_json_string(line, velquor::measure(name.mode).name);
            line += ":{\"name\":";
            append_json_string(line, valid_utf8(name.name));
            line += ",\"delta_e\":" + delta_e_json(name.delta_e) + '}';
        }
        return line + "}}";
    }

    const velquor::record::BatchNamer& namer_;
    bool json_;
    std::string out_;
    std::uint64_t failures_ = 0;
};

// Standard input as it comes: each read returns what is there, so that a script that writes a
// line and waits gets its answer.
void name_standard_input(Namer& namer) {
    velquor::record::ListLines lines([&](ListRow row) { namer.name(row); });
    std::vector<char> buffer(64 * 1024);
    while (true) {
#ifdef _WIN32
        const int got = _read(0, buffer.data(), static_cast<unsigned>(buffer.size()));
#else
        const ssize_t got = ::read(0, buffer.data(), buffer.size());
#endif
        if (got <= 0) break;
        lines.feed(std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        namer.flush();
    }
    lines.finish();
}

int run(const std::vector<std::string>& args) {
    bool json = false;
    bool options_ended = false;
    bool list_next = false;
    std::optional<std::string> list;
    std::vector<std::string> operands;
    for (const std::string& arg : args) {
        if (list_next) {
            list = arg;
            list_next = false;
        } else if (options_ended || arg.size() < 2 || arg[0] != '-') {
            operands.push_back(arg);
            options_ended = true;  // options come first
        } else if (arg == "--") {
            options_ended = true;
        } else if (arg == "--json" && !json) {
            json = true;
        } else if (arg == "--list" && !list) {
            list_next = true;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (operands.empty() || list_next || (list && operands.size() != 1)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        const velquor::ColourIndex card = velquor::cards::load_card(operands[0]);
        const velquor::record::BatchNamer batch(
            card, std::string(velquor::cards::card_display_name(operands[0])));
        Namer namer(batch, json);
        if (list) {
            try {
                velquor::record::read_list_file(
                    *list,
                    [&](ListRow row) {
                        namer.name(row);
                        return true;
                    },
                    [&](double) {
                        namer.flush();
                        return true;
                    });
            } catch (const std::exception& e) {
                namer.flush();
                std::fprintf(stderr, "velquor-name: the list \"%s\": %s\n", list->c_str(),
                             e.what());
                return 1;
            }
        } else if (operands.size() == 1) {
            name_standard_input(namer);
        } else {
            for (std::size_t i = 1; i < operands.size(); ++i) {
                ListRow row =
                    velquor::record::list_row(operands[i], i)
                        .value_or(ListRow{
                            i, std::nullopt, {}, "", velquor::record::RowProblem::no_colour, {}});
                namer.name(row);
            }
        }
        namer.flush();
        return namer.all_named() ? 0 : 3;
    } catch (const std::exception& e) {
        std::fflush(stdout);
        std::fprintf(stderr, "velquor-name: %s\n", e.what());
        return 1;
    }
}

}  // namespace

VELQUOR_TOOL_MAIN(run)
