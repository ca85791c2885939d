// One of the R, G, B fields: a line edit whose paste goes through the window (a whole colour
// pasted sets all three fields) and which frames in red a text that is not a colour component.
#pragma once

#include <QLineEdit>
#include <QString>

class QMenu;

namespace velquor::app {

// True for a text that is a whole number from 0 to 255 as num_check reads it ("7", " 200 ",
// "２５５", "1e2"); false for an empty text, letters, fractions and numbers outside that range,
// which the swatch would show wrapped or not at all.
bool is_colour_component(const QString& text);

inline constexpr char kComponentHint[] = "请输入 0 到 255 的整数";

class ColourField : public QLineEdit {
    Q_OBJECT
  public:
    explicit ColourField(const QString& text, QWidget* parent = nullptr);

    // Whether the field shows its red frame and hint.
    bool flagged() const { return flagged_; }

    // The field's own context menu, its paste item rerouted to pasteRequested. The caller
    // owns it.
    QMenu* create_menu();

  signals:
    // Ctrl+V, Shift+Insert or the menu's paste: the window decides what the clipboard gives.
    void pasteRequested();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void check_text(const QString& text);

    bool flagged_ = false;
};

}  // namespace velquor::app
