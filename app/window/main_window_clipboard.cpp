// Copy out, paste in: the result cells and the swatch copy their colours to the clipboard; a
// colour pasted into any of the R, G, B fields sets all three.
#include <optional>

#include <QAction>
#include <QMenu>

#include "app/cells/cell_texts.h"
#include "app/controls/colour_field.h"
#include "app/controls/colour_label.h"
#include "app/controls/copy_note.h"
#include "app/window/main_window.h"
#include "match/pasted_colour.h"

namespace velquor::app {

void MainWindow::copy_to_clipboard(const QString& text, const QWidget& copied_from) {
    services_.clipboard->set_text(text);
    if (!copy_note_) copy_note_ = new CopyNote(this);
    copy_note_->show_for(copied_from, text);
}

void MainWindow::paste_into(ColourField& field) {
    const QString text = services_.clipboard->text();
    const std::optional<Colour8> rgb = pasted_colour(text.toStdString());
    if (!rgb) {
        field.insert(text);
        return;
    }
    input_R()->setText(QString::number(rgb->r));
    input_G()->setText(QString::number(rgb->g));
    input_B()->setText(QString::number(rgb->b));
    num_check();
}

QMenu* MainWindow::create_swatch_menu() {
    auto* menu = new QMenu(this);
    const Colour8 colour = current_rgb();
    for (const CopyFormat& format : kCopyFormats) {
        if (format.of_swatch == nullptr) continue;
        const QString text = format.of_swatch(colour);
        connect(menu->addAction(QString::fromUtf8(format.label)), &QAction::triggered, this,
                [this, text] { copy_to_clipboard(text, *input_color_); });
    }
    return menu;
}

}  // namespace velquor::app
