// Copy out, paste in: the result cells and the swatch copy their colours to the clipboard; a
// colour pasted into any of the R, G, B fields sets all three.
#include <optional>

#include <QAction>
#include <QMenu>

#include "app/cells/cell_texts.h"
#include "app/controls/colour_field.h"
#include "app/controls/colour_label.h"
#include "app/controls/copier.h"
#include "app/window/main_window.h"
#include "match/pasted_colour.h"

namespace velquor::app {

void MainWindow::copy_to_clipboard(const QString& text, const QWidget& copied_from) {
    copier_.copy(text, copied_from);
}

void MainWindow::paste_into(ColourField& field) {
    const QString text = services_.clipboard->text();
    // A screenshot on the clipboard, with no text beside it, opens in "图片取色".
    if (text.isEmpty() && paste_photo()) return;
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
    add_copy_items(*menu, unnamed_colour(current_rgb()), false,
                   [this](const QString& text) { copy_to_clipboard(text, *input_color_); });
    connect(menu->addAction(QStringLiteral("在所有色卡中比较")), &QAction::triggered, this,
            &MainWindow::open_comparison);
    connect(menu->addAction(QStringLiteral("记录")), &QAction::triggered, this,
            &MainWindow::open_record);
    return menu;
}

}  // namespace velquor::app
