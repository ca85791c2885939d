// A label whose background and text colours are given as colour texts ("#FF4C00", "white")
// and read back exactly as they were set, as the swatch and the result cells need.
#pragma once

#include <QLabel>
#include <QString>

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

  private:
    QString background_;
    QString foreground_;
};

}  // namespace velquor::app
