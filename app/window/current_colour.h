// The current colour: the swatch's background colour text exactly as last set, the colour it
// names, and the R, G, B fields that follow it when a pick, the colour dialog or "设为当前颜色"
// sets it. The swatch is its only store: "确定" reads it, never the fields.
#pragma once

#include <array>

#include <QObject>
#include <QString>

#include "core/colour8.h"

namespace velquor::app {

class ColourField;
class ColourLabel;

class CurrentColour : public QObject {
    Q_OBJECT
  public:
    // Over the window's swatch and its R, G, B fields, in this order.
    CurrentColour(ColourLabel& swatch, std::array<ColourField*, 3> fields, QObject* parent);

    const QString& text() const;
    Colour8 rgb() const { return rgb_; }

    // Paints the swatch; the fields stay as they are.
    void set_swatch(Colour8 colour, HexLetters letters);
    // The same from a colour text ("#RRGGBB", either case, kept as given); throws Error,
    // changing nothing, for a text that is not one.
    void set_swatch(const QString& colour_text);
    // The swatch and the fields at once.
    void set(Colour8 colour, HexLetters letters);
    // The fields' three numbers, read in the order R, G, B, paint the swatch. Throws before the
    // swatch changes when a field holds no finite number.
    void repaint_from_fields();

  signals:
    void changed();

  private:
    void show(const QString& colour_text, Colour8 colour);

    ColourLabel& swatch_;
    std::array<ColourField*, 3> fields_;
    Colour8 rgb_;  // the colour the swatch's text names
};

}  // namespace velquor::app
