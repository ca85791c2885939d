// card-match: the card loading and the match run of the program, from the command line, for
// tests and benchmarks. One JSON object per line on standard output, flushed line by line.
//
//   card-match --index CARD   each colour-index entry in index order:
//                             {"rgb":[254,0,0],"name":"Red"}
//   card-match CARD COLOUR    the match run for the swatch colour text COLOUR ("#a0b1c2"), each
//                             result cell as it is filled:
//                             {"cell":"rgb_output_1","text":"Red\n(254, 0, 0)","bg":"#FE0000",
//                              "fg":"#01FFFF"}
//   card-match --measures rgb,hsv,de2000 CARD COLOUR
//                             the run over these rows (the default is rgb,hsv): the ΔE row's
//                             cells follow the six, a cell without a colour as
//                             {"cell":"de2000_output_3","none":true}, and once the run is
//                             over the verdict the window shows under the rows:
//                             {"verdict":"最接近：潮蓝 · ΔE 2.9 · 相近"}
//
// A name that is a number is written as a JSON number in its shortest form that reads back to
// the same double ("5", "0.1", "1e+20"); a name that is not finite has no JSON form and is
// written as null. Texts are written as they are (UTF-8) with quotes, backslashes and control
// characters escaped.
//
// "--" ends the options, so that a card whose name begins with "-" can be named.
//
// Exit status: 0 on success; 1 when loading or the run fails (the message on standard error,
// after the lines written before the failure); 2 for a wrong command line.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cards/card_loader.h"
#include "core/colour8.h"
#include "match/cell_text.h"
#include "match/colour.h"
#include "match/match_run.h"
#include "match/measures.h"
#include "match/verdict.h"
#include "tools/json_text.h"
#include "tools/utf8_arguments.h"

namespace {

using velquor::ColourIndex;
using velquor::NameView;
using velquor::tools::append_json_number;
using velquor::tools::append_json_string;

constexpr const char* kUsage =
    "usage: card-match [--index] [--] CARD\n"
    "       card-match [--measures LIST] [--] CARD COLOUR\n"
    "  --index     print the card's colour index instead of running a match\n"
    "  --measures  the rows to fill, by name, parted by commas: rgb, hsv, de2000 (default\n"
    "              rgb,hsv)\n"
    "  --       end of the options: what follows is the card (and colour), even when it\n"
    "           begins with \"-\"\n";

struct CommandLine {
    bool index_mode = false;
    std::optional<std::vector<velquor::Mode>> measures;
    std::vector<std::string> operands;
};

// "rgb,hsv,de2000" as the modes it names, each once; nothing for a name that is no measure's.
std::optional<std::vector<velquor::Mode>> parse_measures(std::string_view list) {
    std::vector<velquor::Mode> modes;
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        bool known = false;
        for (const velquor::Measure& m : velquor::kMeasures)
            if (m.name == name && std::find(modes.begin(), modes.end(), m.mode) == modes.end()) {
                modes.push_back(m.mode);
                known = true;
            }
        if (!known) return std::nullopt;
        if (comma == std::string_view::npos) return modes;
        list.remove_prefix(comma + 1);
    }
}

// The options, then the operands; nothing after "--" is an option. Nothing when the command
// line is wrong.
std::optional<CommandLine> parse_command_line(const std::vector<std::string>& args) {
    CommandLine line;
    bool options_ended = false;
    bool measures_next = false;
    for (const std::string& arg : args) {
        if (measures_next) {
            line.measures = parse_measures(arg);
            if (!line.measures) return std::nullopt;
            measures_next = false;
        } else if (options_ended || arg.size() < 2 || arg[0] != '-') {
            line.operands.push_back(arg);
            // Options come before the operands, as the usage text shows them.
            options_ended = true;
        } else if (arg == "--") {
            options_ended = true;
        } else if (arg == "--index" && !line.index_mode) {
            line.index_mode = true;
        } else if (arg == "--measures" && !line.measures) {
            measures_next = true;
        } else {
            return std::nullopt;
        }
    }
    if (measures_next || (line.index_mode && line.measures)) return std::nullopt;
    if (line.operands.size() != (line.index_mode ? 1u : 2u)) return std::nullopt;
    return line;
}

void append_json_name(std::string& out, const NameView& name) {
    if (const auto* text = std::get_if<std::string_view>(&name))
        append_json_string(out, *text);
    else
        append_json_number(out, std::get<double>(name));
}

void print_line(std::string line) {
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

void print_index(const std::string& card) {
    const ColourIndex colors = velquor::cards::load_card(card);
    for (const velquor::ColourEntry& entry : colors) {
        std::string line = "{\"rgb\":[";
        for (std::size_t i = 0; i < entry.rgb.size(); ++i) {
            if (i > 0) line += ',';
            line += std::to_string(entry.rgb[i]);
        }
        line += "],\"name\":";
        append_json_name(line, entry.name);
        line += '}';
        print_line(std::move(line));
    }
}

// Prints each cell as the run fills it, so that a run that stops has shown what it filled.
class PrintedCells : public velquor::ResultCells {
  public:
    // From the ΔE row's first cell, where the run fills that row.
    std::optional<std::string> verdict;

    void fill(velquor::Mode mode, int slot, const velquor::NamedColour& found,
              const velquor::Nearness& nearness) override {
        std::string line = "{\"cell\":";
        append_json_string(line, velquor::cell_name(mode, slot));
        line += ",\"text\":";
        append_json_string(line, velquor::cell_text(found));
        line += ",\"bg\":";
        append_json_string(line, velquor::colour_text(found.fill, velquor::HexLetters::upper));
        line += ",\"fg\":";
        append_json_string(
            line, velquor::colour_text(velquor::complement_ink(found), velquor::HexLetters::upper));
        line += '}';
        print_line(std::move(line));
        if (mode == velquor::Mode::de2000 && slot == 1)
            verdict = velquor::verdict_text(found.name, nearness.distance);
    }
    void fill_none(velquor::Mode mode, int slot) override {
        if (mode == velquor::Mode::de2000 && slot == 1) verdict = velquor::kNoScreenColourVerdict;
        std::string line = "{\"cell\":";
        append_json_string(line, velquor::cell_name(mode, slot));
        line += ",\"none\":true}";
        print_line(std::move(line));
    }
};

void print_match(const std::string& card, const std::string& colour,
                 const std::vector<velquor::Mode>& modes) {
    PrintedCells cells;
    const std::optional<std::string> dir_case = card;
    velquor::main_p(
        colour, [&] { return velquor::cards::load_card(dir_case); }, cells, modes);
    if (cells.verdict) {
        std::string line = "{\"verdict\":";
        append_json_string(line, *cells.verdict);
        print_line(line + '}');
    }
}

int run(const std::vector<std::string>& args) {
    const std::optional<CommandLine> line = parse_command_line(args);
    if (!line) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        if (line->index_mode)
            print_index(line->operands[0]);
        else
            print_match(
                line->operands[0], line->operands[1],
                line->measures.value_or(std::vector{velquor::Mode::rgb, velquor::Mode::hsv}));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "card-match: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace

VELQUOR_TOOL_MAIN(run)
