/*
 * Turns one card into a flat list of rows, each standing for a family's heading or for a position
 * in the card's entries. A new card, order or filter runs rebuild(), which lays the rows out
 * afresh inside a model reset, and the view's questions are then answered from those rows. Marks
 * are kept by name and fill and resolved to entry positions, so reordering and filtering leave
 * them valid. marked(), heading() and entry() index the rows directly, so their row must lie below
 * rowCount().
 */
#include "app/cardview/card_view_model.h"

#include <numeric>

#include "core/text/search_folding.h"
#include "match/cell_text.h"
#include "match/colour_words.h"

namespace velquor::app {

void CardViewModel::set_card(CardViewCard card) {
    set_card(std::make_shared<const CardViewCard>(std::move(card)));
}

void CardViewModel::set_card(std::shared_ptr<const CardViewCard> card) {
    card_ = std::move(card);
    // marked_ goes by position in the card, so the remembered marks are matched again whenever the
    // card changes.
    set_marked(marks_);
    rebuild();
}

void CardViewModel::set_marked(const std::vector<std::pair<std::string, Colour8>>& colours) {
    // set_card passes marks_ itself, which self-assignment leaves intact; clearing marks_ first
    // would lose the marks.
    marks_ = colours;
    marked_.assign(card_->entries.size(), false);
    for (std::size_t i = 0; i < card_->entries.size(); ++i)
        for (const auto& [name, fill] : marks_)
            if (card_->entries[i].fill == fill && card_->entries[i].name == name) marked_[i] = true;
    // Announced as changed data, not as a reset, so the view keeps its current row. The guard
    // avoids a last row of -1.
    if (!rows_.empty()) emit dataChanged(index(0), index(static_cast<int>(rows_.size()) - 1));
}

bool CardViewModel::marked(int row) const {
    const std::size_t at = rows_[static_cast<std::size_t>(row)].entry;
    // A heading's kHeading is the largest size_t, so it fails the bound and counts as unmarked.
    return at < marked_.size() && marked_[at];
}

bool CardViewModel::heading(int row) const {
    return rows_[static_cast<std::size_t>(row)].entry == kHeading;
}

void CardViewModel::set_order(Order order) {
    if (order == order_) return;
    order_ = order;
    rebuild();
}

void CardViewModel::set_filter(const QString& query) {
    std::string folded = search_folded(query.toStdString());
    // Compared after folding: a query that differs only in what folding removes causes no reset.
    if (folded == filter_) return;
    filter_ = std::move(folded);
    rebuild();
}

void CardViewModel::rebuild() {
    beginResetModel();
    rows_.clear();
    swatch_rows_.clear();
    std::vector<std::size_t> all;
    const std::vector<std::size_t>* order = &card_->by_family;
    const bool headed = order_ == Order::by_family;
    if (!headed) {
        all.resize(card_->entries.size());
        std::iota(all.begin(), all.end(), std::size_t{0});
        order = &all;
    }
    int family = -1;
    for (const std::size_t i : *order) {
        if (!filter_.empty() && card_->folded_names[i].find(filter_) == std::string::npos) continue;
        // Checked after the filter, so a family without a match gets no heading. If entries 4 and
        // 7 of family 2 and entry 1 of family 5 remain, the rows are heading, 4, 7, heading, 1,
        // and swatch_rows_ is {1, 2, 4}.
        if (headed && card_->families[i] != family) {
            family = card_->families[i];
            rows_.push_back({kHeading, family});
        }
        swatch_rows_.push_back(static_cast<int>(rows_.size()));
        rows_.push_back({i, family});
    }
    endResetModel();
}

int CardViewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant CardViewModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    if (heading(index.row())) {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return QString::fromStdString(
                std::string(family_name(rows_[static_cast<std::size_t>(index.row())].family)));
        return {};
    }
    const NamedColour& shown = entry(index.row());
    if (role == Qt::DisplayRole)
        return QString::fromStdString(shown.name) + QStringLiteral(" ") +
               QString::fromStdString(value_text(shown.value, ", "));
    if (role == Qt::AccessibleTextRole)
        return QString::fromStdString(shown.name) + QStringLiteral(" ") +
               QString::fromStdString(value_text(shown.value, ", ")) + QStringLiteral("，") +
               QString::fromStdString(colour_words(shown.fill));
    if (role == Qt::ToolTipRole)
        return QString::fromStdString(shown.name) + QStringLiteral("（") +
               QString::fromStdString(colour_words(shown.fill)) + QStringLiteral("）\n") +
               QString::fromStdString(value_text(shown.value, ", ")) + QLatin1Char('\n') +
               QString::fromStdString(colour_text(shown.fill, HexLetters::upper));
    return {};
}

Qt::ItemFlags CardViewModel::flags(const QModelIndex& index) const {
    // Without flags a heading is disabled, which is how SwatchList's Home and End know to pass
    // over it.
    if (!index.isValid() || index.row() >= static_cast<int>(rows_.size()) || heading(index.row()))
        return Qt::NoItemFlags;
    return QAbstractListModel::flags(index);
}

const NamedColour& CardViewModel::entry(int row) const {
    return card_->entries[rows_[static_cast<std::size_t>(row)].entry];
}

int CardViewModel::row_of(const QString& name, Colour8 fill) const {
    const std::string wanted = name.toStdString();
    // Only rows now shown are searched, so a colour the filter hides gives -1; among equal ones
    // the first shown wins.
    for (const int row : swatch_rows_) {
        const NamedColour& shown = entry(row);
        if (shown.fill == fill && shown.name == wanted) return row;
    }
    return -1;
}

}  // namespace velquor::app
