// The texts made from a result that a cell shows: its two lines and colour texts, its tooltip,
// and the copy texts of the formats of match/copy_formats.h. Every text the window forms from a
// result is made here.
#pragma once

#include <array>
#include <string>

#include <QString>

#include "core/colour8.h"
#include "match/copy_formats.h"
#include "match/match_run.h"

namespace velquor::app {

// One card colour as a result cell holds it after a run.
struct ShownResult {
    Mode mode = Mode::rgb;
    int slot = 1;
    NamedColour found;      // as the run found it
    Nearness nearness{};    // to the colour the run matched
    Colour8 found_for;      // the colour the run matched
    QString card_name;      // the card the run read, as the selector shows it
    std::string card_path;  // and its path, as the run was given it
};

// The cell's text ("name\n(R, G, B)") and its background and text colour texts ("#RRGGBB").
QString shown_text(const ShownResult& result);
QString background_text(const ShownResult& result);
QString foreground_text(const ShownResult& result);

// The copy text of `kind` for `colour`, as every copy menu and key gives it.
QString copy_text_of(CopyKind kind, const NamedColour& colour);

// What Ctrl+C on a colour with a name (a result cell, a card-view swatch) copies, and what a
// double-click on a result cell copies; Ctrl+C on the swatch copies the current colour's text.
inline constexpr CopyKind kCopyKeyFormat = CopyKind::all;
inline constexpr CopyKind kDoubleClickFormat = CopyKind::name;
inline constexpr CopyKind kSwatchCopyKeyFormat = CopyKind::colour_text;

// "蓝色系 · 偏暗": how the cell's colour looks, in plain words.
QString colour_words_of(const ShownResult& result);

// "RGB 距离：12.34" or "HSV 距离：0.0123"; empty for a row whose distance is the closeness itself.
QString distance_line(Mode mode, double distance);

// The tooltip of a filled cell: its whole name with its plain words ("（蓝色系 · 偏暗）"), "R, G,
// B", the colour text, the row and rank, the distance, how close the card colour looks to the
// colour matched ("ΔE 1.4 · 非常接近"), its place among the card's colours by that closeness
// ("人眼排序第 2") and, for the colour matched itself, "与当前颜色相同", then the card. A cell
// whose colour or card has changed since (`stale`) starts with "上次计算：中国传统颜色，70, 130,
// 180", the card and colour it was found for, and no longer claims to be the current colour.
QString result_tooltip(const ShownResult& result, bool stale);

// Where a run stopped for lack of colours, the cells it could not fill show this, on white.
inline constexpr char kNoColourDash[] = "—";
inline constexpr char kTooFewColoursTip[] = "色卡中的颜色不足三种";
// A ΔE cell for which the card has no colour the screen can show (three components, each within
// 0 to 255).
inline constexpr char kNoScreenColourTip[] =
    "色卡中能在屏幕上显示的颜色（R、G、B 都在 0～255 之间）不足，这一格没有可比较的颜色";

// What a screen reader hears after a stale cell's name.
inline constexpr char kStaleSpokenSuffix[] = "（已过期）";

}  // namespace velquor::app
