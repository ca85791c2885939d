// Editing the current colour from the shell: typed R, G, B values, the colour dialog and the
// eyedropper.
#include <optional>
#include <string>
#include <string_view>

#include <QByteArray>
#include <QLineEdit>

#include "app/cells/result_cell.h"
#include "app/controls/accessibility.h"
#include "app/controls/colour_label.h"
#include "app/platform/failure_box.h"
#include "app/window/main_window.h"
#include "core/error.h"
#include "core/failure_report.h"
#include "core/text/number_parsing.h"
#include "eyedropper/eyedropper.h"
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
    window.set_swatch_colour(wrapped_colour(r, g, b), HexLetters::upper);
}

}  // namespace

void MainWindow::set_swatch_colour(Colour8 colour, HexLetters letters) {
    show_swatch_colour(QString::fromStdString(colour_text(colour, letters)), colour);
}

void MainWindow::set_swatch_colour(const QString& colour_text) {
    // Read first, so that a text that names no colour changes nothing.
    show_swatch_colour(colour_text, Hex_to_RGB(colour_text.toStdString()));
}

void MainWindow::show_swatch_colour(const QString& colour_text, Colour8 colour) {
    input_color_->set_background(colour_text);
    current_rgb_ = colour;
    set_spoken_name(*input_color_, swatch_spoken_name(colour_text, colour));
    update_stale_cells();
}

void MainWindow::set_current_colour(Colour8 colour, HexLetters letters) {
    set_swatch_colour(colour, letters);
    input_R()->setText(QString::number(colour.r));
    input_G()->setText(QString::number(colour.g));
    input_B()->setText(QString::number(colour.b));
}

void MainWindow::update_stale_cells() {
    for (const auto& row : result_cells_)
        for (ResultCell* cell : row)
            if (cell == nullptr) {
                return;  // the swatch's first colour comes before the cells
            } else if (const std::optional<ShownResult>& result = cell->result()) {
                // A run reads the card at dir_case: the same path is the same card.
                const bool same_card =
                    !state_.empty_entry_chosen && state_.dir_case == result->card_path;
                cell->set_stale(result->found_for != current_rgb_ || !same_card);
            }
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

void MainWindow::buttonCaptureClick() {
    run_handler(
        "buttonCaptureClick",
        [this] {
            if (!eyedropper_) {
                eyedropper_ = new Eyedropper(this, this);
                eyedropper_->set_card_source([this] { return active_card(); });
                connect(eyedropper_, &Eyedropper::picked, this, &MainWindow::apply_pick);
                // Told once the window is back from its minimised state. A window already
                // closed (the program is ending) shows no box.
                connect(eyedropper_, &Eyedropper::failed, this,
                        [this](const std::exception& failure) {
                            if (isVisible())
                                show_failure_box(this, *services_.message_box, failure);
                        });
            }
            eyedropper_->pick_from_screen();
        },
        failure_box(this, *services_.message_box));
}

void MainWindow::apply_pick(Colour8 colour) { set_current_colour(colour, HexLetters::lower); }

}  // namespace velquor::app
