// Editing the current colour from the shell: typed R, G, B values and the colour dialog.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QLineEdit>

#include "app/accessibility.h"
#include "app/colour_label.h"
#include "app/main_window.h"
#include "app/result_cell.h"
#include "core/error.h"
#include "core/failure_report.h"
#include "core/text/number_parsing.h"
#include "match/notation.h"

namespace velquor::app {
namespace {

double field_number(const QLineEdit& field) {
    const QByteArray utf8 = field.text().toUtf8();
    const std::optional<double> number =
        parse_decimal_number(std::string_view(utf8.constData(), utf8.size()));
    if (!number)
        throw Error(field.objectName().toStdString() + ": \"" +
                    quoted_value(std::string_view(utf8.constData(), utf8.size())) +
                    "\" is not a finite decimal number");
    return *number;
}

// Reads the fields in the order R, G, B and paints the swatch with the colour they give. Throws
// before the swatch changes when a field holds no finite number.
void repaint_from_fields(MainWindow& window) {
    const double r = field_number(*window.input_R());
    const double g = field_number(*window.input_G());
    const double b = field_number(*window.input_B());
    window.set_swatch_colour(QString::fromStdString(RGB_to_Hex(r, g, b)));
}

}  // namespace

void MainWindow::set_swatch_colour(const QString& colour_text) {
    // Formed first, so that a text it cannot read changes nothing.
    const QString spoken_name = swatch_spoken_name(colour_text);
    input_color_->set_background(colour_text);
    set_spoken_name(*input_color_, spoken_name);
    update_stale_cells();
}

void MainWindow::set_current_colour(const QString& colour_text, int r, int g, int b) {
    set_swatch_colour(colour_text);
    input_R()->setText(QString::number(r));
    input_G()->setText(QString::number(g));
    input_B()->setText(QString::number(b));
}

void MainWindow::update_stale_cells() {
    const std::array<int, 3> current = Hex_to_RGB(current_colour().toStdString());
    for (const auto* row : {&rgb_outputs_, &hsv_outputs_})
        for (ResultCell* cell : *row)
            if (cell == nullptr) {
                return;  // the swatch's first colour comes before the cells
            } else if (const std::optional<ShownResult>& result = cell->result())
                cell->set_stale(Hex_to_RGB(result->found_for.toStdString()) != current);
}

const QString& MainWindow::current_colour() const { return input_color_->background(); }

void MainWindow::num_check() {
    run_handler("num_check", [this] { repaint_from_fields(*this); });
}

void MainWindow::ChooseColor() {
    run_handler("ChooseColor", [this] {
        const std::optional<QColor> chosen =
            services_.colour_dialog->choose_colour(this, QStringLiteral("颜色选择器"));
        if (!chosen) return;
        // QColor's components are the 8-bit integers: nothing to truncate, no "255.0".
        input_R()->setText(QString::number(chosen->red()));
        input_G()->setText(QString::number(chosen->green()));
        input_B()->setText(QString::number(chosen->blue()));
        repaint_from_fields(*this);
    });
}

}  // namespace velquor::app
