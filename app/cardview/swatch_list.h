// The card view's list of swatches: Home and End go to the first and last colour, over the
// families' headings, which the other keys pass over by themselves.
#pragma once

#include <QListView>

namespace velquor::app {

class SwatchList : public QListView {
  public:
    using QListView::QListView;

  protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
};

}  // namespace velquor::app
