// Editing the current colour from the shell: typed R, G, B values, the colour dialog and the
// eyedropper.
#include <memory>
#include <optional>

#include <QPointer>
#include <string>
#include <utility>
#include <vector>

#include "app/platform/failure_box.h"
#include "app/window/main_window.h"
#include "core/failure_report.h"
#include "eyedropper/eyedropper.h"
#include "match/nearest_name.h"

namespace velquor::app {

void MainWindow::set_swatch_colour(Colour8 colour, HexLetters letters) {
    current_->set_swatch(colour, letters);
}

void MainWindow::set_swatch_colour(const QString& colour_text) {
    current_->set_swatch(colour_text);
}

void MainWindow::set_current_colour(Colour8 colour, HexLetters letters) {
    current_->set(colour, letters);
}

void MainWindow::update_stale_cells() {
    // The swatch's first colour comes before the rows.
    if (rows_ == nullptr) return;
    rows_->update_stale(current_rgb(),
                        [this](const std::string& path) { return state_.card.is(path); });
}

void MainWindow::num_check() {
    run_handler("num_check", [this] { current_->repaint_from_fields(); });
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
        current_->repaint_from_fields();
    });
}

void MainWindow::buttonCaptureClick() {
    run_handler(
        "buttonCaptureClick",
        [this] {
            if (!eyedropper_) {
                eyedropper_ = new Eyedropper(this, this);
                connect(eyedropper_, &Eyedropper::namesWanted, this,
                        &MainWindow::name_pixels_in_loupe);
                connect(eyedropper_, &Eyedropper::picked, this, &MainWindow::apply_pick);
                // Said once, in the place of the box that would have said the capture failed.
                connect(eyedropper_, &Eyedropper::pickedWithoutLoupe, this, [this] {
                    if (told_of_plain_pick_ || !isVisible()) return;
                    told_of_plain_pick_ = true;
                    services_.message_box->information(
                        this, QStringLiteral("提示"),
                        QStringLiteral("桌面门户不能截取屏幕，这次改用了桌面自带的取色：只取到鼠标"
                                       "所指的一个像素，没有放大镜和名称预览。\n颜色已填入，"
                                       "按“确定”即可查找名称。"));
                });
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

void MainWindow::name_pixels_in_loupe() {
    hand_namer(
        eyedropper_, [this](PixelNamer namer) { eyedropper_->name_with(std::move(namer)); },
        [this](const QString& note) { eyedropper_->note_in_loupe(note); });
}

void MainWindow::hand_namer(QObject* context, std::function<void(PixelNamer)> give,
                            std::function<void(const QString&)> note) {
    // The active card names the pixel; the other cards the program knows, read as well, say
    // where one holds a nearer colour. A card that cannot be read names nothing and says
    // nothing: its failures are for "确定" to tell.
    struct Cards {
        std::shared_ptr<const cards::ReadCard> active;
        std::vector<std::pair<std::string, std::shared_ptr<const cards::ReadCard>>> others;
    };
    // With no card chosen the loupe says how to get names.
    if (!state_.card.dir_case || state_.card.empty_entry_chosen) {
        note(QStringLiteral("未选择色卡 · 选择色卡后可显示名称"));
        return;
    }
    auto known = std::make_shared<Cards>();
    const QPointer<QObject> alive(context);
    const auto hand_over = [known, alive, give] {
        if (!known->active || !alive) return;
        std::vector<ComparedCard> others;
        for (const auto& [card_name, card] : known->others)
            others.push_back({card_name, &card->colors(), &card->screen(), ""});
        give([known, others](Colour8 colour) {
            return nearest_name(colour, known->active->colors(), known->active->screen(), others);
        });
    };
    card_reader_->read(
        state_.card, context, false,
        [known, hand_over](std::shared_ptr<const cards::ReadCard> card, std::exception_ptr) {
            known->active = std::move(card);
            hand_over();
        });
    for (CardCompareWindow::KnownCard& other : known_cards()) {
        if (state_.card.is(*other.card.dir_case)) continue;
        card_reader_->read(other.card, context, false,
                           [known, hand_over, name = other.name.toStdString()](
                               std::shared_ptr<const cards::ReadCard> card, std::exception_ptr) {
                               if (!card) return;
                               known->others.emplace_back(name, std::move(card));
                               hand_over();  // named again, now with this card too
                           });
    }
}

void MainWindow::apply_pick(Colour8 colour) {
    set_current_colour(colour, HexLetters::lower);
    record_pick(colour);
}

}  // namespace velquor::app
