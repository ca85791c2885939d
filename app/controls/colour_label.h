// A label whose background and text colours are given as colour texts ("#FF4C00", "white")
// and read back exactly as they were set, as the swatch and the result cells need. A result
// cell also keeps a spoken name that says which cell it is, followed by its text. A thin
// neutral grey border keeps a white colour visible on the window; a label with the focus shows
// it by a ring that stands out from any colour.
#pragma once

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QString>

class QPainter;

namespace velquor::app {

class ColourLabel : public QLabel {
    Q_OBJECT
  public:
    explicit ColourLabel(const QString& text, QWidget* parent = nullptr);

    // Throws Error for a text that names no colour; the label keeps its colours then.
    void set_background(const QString& colour_text);
    void set_foreground(const QString& colour_text);

    const QString& background() const { return background_; }
    const QString& foreground() const { return foreground_; }

    // From now on the accessible name is `prefix` followed by the text on one line, kept
    // current as the text changes.
    void set_spoken_prefix(const QString& prefix);
    // And `suffix` after the text (none at first).
    void set_spoken_suffix(const QString& suffix);

    // Hides QLabel::setText so that the spoken name follows the text at once. Text set through
    // a QLabel pointer reaches the name at the next colour change, which a cell's fill makes
    // right after its text.
    void setText(const QString& text);

    // Remembers the label's look as it is now (text, colours, font, tooltip) as its start look,
    // to which restore_start_look() brings it back.
    void keep_start_look();
    void restore_start_look();

  protected:
    void paintEvent(QPaintEvent* event) override;
    // The border, or the focus ring while the label has the focus.
    void paint_frame(QPainter& painter) const;

  private:
    void set_colour(QPalette::ColorRole role, const QString& colour_text, QString& kept_text);
    void update_spoken_name();

    QString background_;
    QString foreground_;
    QString spoken_prefix_;  // empty: the accessible name is left to its owner
    QString spoken_suffix_;

    struct Look {
        QString text;
        QPalette palette;
        QFont font;
        QString background;
        QString foreground;
        QString tool_tip;
    };
    Look start_look_;
};

}  // namespace velquor::app
