#include "app/cardview/swatch_list.h"

namespace velquor::app {
namespace {

// The first row from `row` on in steps of `step` that can be chosen.
QModelIndex first_enabled(const QAbstractItemModel& model, int row, int step) {
    for (; row >= 0 && row < model.rowCount(); row += step) {
        const QModelIndex index = model.index(row, 0);
        if (model.flags(index) & Qt::ItemIsEnabled) return index;
    }
    return {};
}

}  // namespace

QModelIndex SwatchList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    if (model() != nullptr && action == MoveHome) return first_enabled(*model(), 0, 1);
    if (model() != nullptr && action == MoveEnd)
        return first_enabled(*model(), model()->rowCount() - 1, -1);
    return QListView::moveCursor(action, modifiers);
}

}  // namespace velquor::app
