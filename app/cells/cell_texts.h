// The texts made from a result that a cell shows: its two lines and colour texts, the lines a
// user copies out of it (one table of copy formats, for the menus and the keys) and its tooltip.
// Every text the window forms from a result is made here.
#pragma once

#include <array>
#include <string>

#include <QString>

#include "core/colour8.h"
#include "match/card_view.h"
#include "match/match_run.h"

namespace velquor::app {

// One card colour as a result cell holds it after a run.
struct ShownResult {
    Mode mode = Mode::rgb;
    int slot = 1;
    FoundColour found;      // as the run found it
    Nearness nearness{};    // to the colour the run matched
    Colour8 found_for;      // the colour the run matched
    QString card_name;      // the card the run read, as the selector shows it
    std::string card_path;  // and its path, as the run was given it
};

// The cell's text ("name\n(R, G, B)") and its background and text colour texts ("#RRGGBB").
QString shown_text(const ShownResult& result);
QString background_text(const ShownResult& result);
QString foreground_text(const ShownResult& result);

QString copy_name(const ShownResult& result);         // the name as the card writes it
QString copy_components(const ShownResult& result);   // "R,G,B" as the card writes it
QString copy_colour_text(const ShownResult& result);  // "#RRGGBB", upper case
// The name, "R,G,B" and "#RRGGBB" on one line, parted by tabs.
QString copy_all(const ShownResult& result);

// The swatch's colour as "R,G,B" and as "#RRGGBB" in upper case.
QString colour_components(Colour8 colour);
QString upper_colour_text(Colour8 colour);

// The same four for a colour of the card view.
QString card_colour_name(const CardViewEntry& entry);
QString card_colour_components(const CardViewEntry& entry);
QString card_colour_text(const CardViewEntry& entry);
QString card_colour_all(const CardViewEntry& entry);

// One way of copying a colour out: its menu item and its text for a result cell, a colour of
// the card view and, where the swatch offers it too, for the swatch's colour.
struct CopyFormat {
    const char* label;  // UTF-8
    QString (*of_result)(const ShownResult& result);
    QString (*of_card_colour)(const CardViewEntry& entry);
    QString (*of_swatch)(Colour8 colour);  // null: result cells and the card view only
};

// In the order of the menus.
inline constexpr std::array<CopyFormat, 4> kCopyFormats{{
    {"复制名称", copy_name, card_colour_name, nullptr},
    {"复制 RGB", copy_components, card_colour_components, colour_components},
    {"复制色值", copy_colour_text, card_colour_text, upper_colour_text},
    {"复制全部", copy_all, card_colour_all, nullptr},
}};
// What Ctrl+C on a cell copies, and what a double-click copies; Ctrl+C on the swatch copies its
// colour text.
inline constexpr const CopyFormat& kCopyKeyFormat = kCopyFormats[3];
inline constexpr const CopyFormat& kDoubleClickFormat = kCopyFormats[0];
inline constexpr const CopyFormat& kSwatchCopyKeyFormat = kCopyFormats[2];

// "RGB 距离：12.34" or "HSV 距离：0.0123".
QString distance_line(Mode mode, double distance);

// The tooltip of a filled cell: its whole name, "R, G, B", the colour text, the row and rank,
// the distance, how close the card colour looks to the colour matched ("ΔE 1.4 · 非常接近") and,
// for the colour matched itself, "与当前颜色相同", then the card. A cell whose colour or card
// has changed since (`stale`) starts with "上次计算：中国传统颜色，70, 130, 180", the card and
// colour it was found for, and no longer claims to be the current colour.
QString result_tooltip(const ShownResult& result, bool stale);

// Where a run stopped for lack of colours, the cells it could not fill show this, on white.
inline constexpr char kNoColourDash[] = "—";
inline constexpr char kTooFewColoursTip[] = "色卡中的颜色不足三种";

// What a screen reader hears after a stale cell's name.
inline constexpr char kStaleSpokenSuffix[] = "（已过期）";

}  // namespace velquor::app
