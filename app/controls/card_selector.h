// The card selector: an editable drop-down list that keeps its own copy of its entries. A left
// press on its text or its arrow is reported first (the card listing runs there); just before
// the list opens, the post-command copies the current entries in. Typed text never becomes an
// entry and never counts as a choice: only an entry picked from the list (or stepped to with
// the mouse wheel) is reported, with its position.
#pragma once

#include <functional>

#include <QComboBox>
#include <QStringList>

namespace velquor::app {

class CardSelector : public QComboBox {
    Q_OBJECT
  public:
    static constexpr int max_visible_rows = 10;

    explicit CardSelector(QWidget* parent = nullptr);

    // Runs each time the list is about to open, before it opens.
    void set_post_command(std::function<void()> post_command);

    // Replaces the entries; the text shown stays as it is.
    void set_entries(const QStringList& entries);
    QStringList entries() const;

    void showPopup() override;

  signals:
    // A left mouse press on the text or the arrow, before the press does anything else.
    void pressed();
    // An entry was chosen; the text shown is already that entry's.
    void entryChosen(int position);
    // "查看色卡" in the selector's menu.
    void cardViewRequested();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> post_command_;
};

}  // namespace velquor::app
