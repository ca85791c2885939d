/*
 * Builds the texts shown for a result, from single values such as its background colour up to the
 * whole tooltip. The wording of values, colours and closeness comes from the match helpers as
 * UTF-8 and becomes QString here. result_tooltip() gathers the other pieces line by line, relying
 * on an empty text to mean that a line does not apply.
 */
#include "app/cells/cell_texts.h"

#include <QStringList>

#include "app/controls/accessibility.h"
#include "match/cell_text.h"
#include "match/closeness.h"
#include "match/colour_words.h"

namespace velquor::app {
namespace {

QString utf8(const std::string& text) { return QString::fromStdString(text); }

QString components_line(Colour8 colour, const QString& separator) {
    return QString::number(colour.r) + separator + QString::number(colour.g) + separator +
           QString::number(colour.b);
}

QString upper_text(Colour8 colour) { return utf8(colour_text(colour, HexLetters::upper)); }

QString name_of(const ShownResult& result) { return utf8(result.found.name); }

}  // namespace

QString shown_text(const ShownResult& result) { return utf8(cell_text(result.found)); }

QString background_text(const ShownResult& result) { return upper_text(result.found.fill); }

QString foreground_text(const ShownResult& result) {
    return upper_text(complement_ink(result.found));
}

QString copy_text_of(CopyKind kind, const NamedColour& colour) {
    return utf8(copy_text(kind, colour));
}

QString colour_words_of(const ShownResult& result) { return utf8(colour_words(result.found.fill)); }

QString distance_line(Mode mode, double distance) {
    const std::string_view label = measure(mode).distance_label;
    // A mode without a label has no distance to show; the empty result makes the tooltip drop the
    // line.
    if (label.empty()) return QString();
    // The size is passed because a string_view need not end in a null. With two decimals, a
    // distance of 1.5 reads "1.50".
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size())) +
           QStringLiteral("：") + QString::number(distance, 'f', measure(mode).decimals);
}

QString result_tooltip(const ShownResult& result, bool stale) {
    QStringList lines;
    // A stale result opens with the card and colour it was computed for.
    if (stale)
        lines << QStringLiteral("上次计算：") + result.card_name + QStringLiteral("，") +
                     components_line(result.found_for, QStringLiteral(", "));
    lines << name_of(result) + QStringLiteral("（") + colour_words_of(result) + QStringLiteral("）")
          << utf8(value_text(result.found.value, ", ")) << background_text(result)
          << result_cell_rank_text(measure(result.mode).header, result.slot)
          << distance_line(result.mode, result.nearness.distance)
          << utf8(closeness_text(ciede2000(result.found_for, result.found.fill)));
    // Where the cell's colour stands to the eye, which explains a first cell of one row that is
    // not the nearest by ΔE.
    if (result.nearness.eye_rank > 0)
        lines << QStringLiteral("人眼排序第 %1").arg(result.nearness.eye_rank);
    // Drops each line that came back empty, since a null QString equals an empty one.
    lines.removeAll(QString());
    // Left out when stale, as the comparison was made with the earlier colour.
    if (result.nearness.same_colour && !stale) lines << QStringLiteral("与当前颜色相同");
    lines << QStringLiteral("色卡：") + result.card_name;
    return lines.join(QLatin1Char('\n'));
}

}  // namespace velquor::app
