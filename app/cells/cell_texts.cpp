/*
 * Turns a run's result, a card colour or a plain colour into the strings that are shown, copied or
 * used as a tooltip. The functions for results and those for card colours come in matching sets,
 * because the copy format table points at both and expects the same kind of text from each. The
 * functions read nothing but their arguments and keep no state.
 */
#include "app/cells/cell_texts.h"

#include <QStringList>

#include "app/controls/accessibility.h"
#include "match/cell_text.h"
#include "match/closeness.h"

namespace velquor::app {
namespace {

QString utf8(const std::string& text) { return QString::fromStdString(text); }

// Colour (70, 130, 180) with ", " gives "70, 130, 180".
QString components_line(Colour8 colour, const QString& separator) {
    return QString::number(colour.r) + separator + QString::number(colour.g) + separator +
           QString::number(colour.b);
}

QString upper_text(Colour8 colour) { return utf8(colour_text(colour, HexLetters::upper)); }

}  // namespace

QString shown_text(const ShownResult& result) { return utf8(cell_text(result.found)); }

QString background_text(const ShownResult& result) { return upper_text(result.found.fill); }

QString foreground_text(const ShownResult& result) { return upper_text(result.found.ink); }

QString copy_name(const ShownResult& result) { return utf8(result.found.name); }

// Built from the value found in the card, whereas copy_colour_text is built from the fill.
QString copy_components(const ShownResult& result) {
    return utf8(value_text(result.found.value, ","));
}

QString copy_colour_text(const ShownResult& result) { return background_text(result); }

// Tabs make the three parts land in three columns when pasted into a spreadsheet. Keep the order
// in step with card_colour_all.
QString copy_all(const ShownResult& result) {
    return copy_name(result) + QLatin1Char('\t') + copy_components(result) + QLatin1Char('\t') +
           copy_colour_text(result);
}

QString card_colour_name(const CardViewEntry& entry) { return utf8(entry.name); }

QString card_colour_components(const CardViewEntry& entry) { return utf8(entry.components); }

QString card_colour_text(const CardViewEntry& entry) { return upper_text(entry.fill); }

QString card_colour_all(const CardViewEntry& entry) {
    return card_colour_name(entry) + QLatin1Char('\t') + card_colour_components(entry) +
           QLatin1Char('\t') + card_colour_text(entry);
}

QString colour_components(Colour8 colour) { return components_line(colour, QStringLiteral(",")); }

QString upper_colour_text(Colour8 colour) { return upper_text(colour); }

// The measure of each mode sets the number of decimals, and 'f' keeps trailing zeros: with two
// decimals, 12.3 reads "12.30".
QString distance_line(Mode mode, double distance) {
    return QString::fromUtf8(mode_name(mode)).toUpper() + QStringLiteral(" 距离：") +
           QString::number(distance, 'f', measure(mode).decimals);
}

QString result_tooltip(const ShownResult& result, bool stale) {
    QStringList lines;
    // The lines are in reading order; a stale result puts the card and the colour it was found for
    // first, ahead of the name.
    if (stale)
        lines << QStringLiteral("上次计算：") + result.card_name + QStringLiteral("，") +
                     components_line(result.found_for, QStringLiteral(", "));
    // The distance is the one the run measured in its own mode. The closeness is worked out here
    // with CIEDE2000 from found_for, not from the colour now current, so it stays true for a stale
    // result.
    lines << copy_name(result) << utf8(value_text(result.found.value, ", "))
          << copy_colour_text(result) << result_cell_rank_text(mode_name(result.mode), result.slot)
          << distance_line(result.mode, result.nearness.distance)
          << utf8(closeness_text(ciede2000(result.found_for, result.found.fill)));
    // same_colour refers to the colour the run matched; once stale, that may no longer be the
    // current one.
    if (result.nearness.same_colour && !stale) lines << QStringLiteral("与当前颜色相同");
    lines << QStringLiteral("色卡：") + result.card_name;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace velquor::app
