#include "app/window/main_window.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <array>
#include <vector>

#include "app/cells/cell_texts.h"
#include "app/cells/result_cell.h"
#include "app/controls/accessibility.h"
#include "app/controls/card_selector.h"
#include "app/controls/colour_field.h"
#include "app/controls/colour_label.h"
#include "app/controls/heart_cursor.h"
#include "app/controls/program_font.h"
#include "app/controls/sizing.h"
#include "app/instructions/guide_access.h"
#include "app/platform/app_constants.h"
#include "app/platform/resource_loader.h"
#include "app/platform/resource_path.h"
#include "cards/workbook.h"

namespace velquor::app {
namespace {

// Frames around a control's text, per side: a plain label's invisible border and padding, and
// the grooved border with its padding of the buttons.
constexpr int plain_frame = 2;
constexpr int groove_frame = 3;
const char* const groove_button_style =
    "QPushButton { border: 2px groove #A0A0A0; padding: 1px; }"
    "QPushButton:pressed { border-style: inset; }";

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

QLabel* text_label(QWidget* parent, const char* name, const char* label_text, int points, int x,
                   int y) {
    auto* label = new QLabel(text(label_text), parent);
    label->setObjectName(text(name));
    label->setFont(program_font(points));
    label->adjustSize();
    label->move(x, y);
    return label;
}

QPushButton* groove_button(QWidget* parent, const char* name, int x, int y) {
    auto* button = new QPushButton(parent);
    button->setObjectName(text(name));
    button->setStyleSheet(text(groove_button_style));
    button->move(x, y);
    return button;
}

QPushButton* text_button(QWidget* parent, const char* name, const char* button_text, int characters,
                         int x, int y) {
    QPushButton* button = groove_button(parent, name, x, y);
    button->setText(text(button_text));
    button->setFont(program_font(10));
    button->setFixedSize(framed_text_size(button->font(), characters, 1, groove_frame));
    return button;
}

ColourField* number_field(QWidget* parent, const char* name, int x, int y) {
    auto* field = new ColourField(QStringLiteral("0"), parent);
    field->setObjectName(text(name));
    field->setFont(program_font(10));
    field->setFixedSize(line_edit_size(*field, 5));
    field->move(x, y);
    return field;
}

}  // namespace

MainWindow::MainWindow(QString resource_base, PlatformServices services)
    : resource_base_(std::move(resource_base)),
      services_(std::move(services)),
      copier_(services_.clipboard, *this),
      card_reader_(new CardReader(this)) {
    setWindowTitle(QStringLiteral("Velquor V") + text(version));
    // The size is the client area's; the position is the frame's top-left corner.
    resize(win_width, ResultRows::window_height());
    move(winX, winY);
    setWindowIcon(load_icon(resource_path(text(icon_file))));
    setFixedSize(win_width, ResultRows::window_height());
    const QPixmap pic_button = load_pixmap(resource_path(text(button_image_file)));
    setAcceptDrops(true);

    create_controls();
    create_card_view_access();
    create_record_access();
    create_photo_access();
    // The key grab waits for the X server's answers: taken from the event loop, once the window
    // is on its way to the screen, the wait no longer holds up its first showing.
    QTimer::singleShot(0, this, &MainWindow::create_shortcut_access);
    auto* buttonCapture = findChild<QPushButton*>(QStringLiteral("buttonCapture"));
    buttonCapture->setIcon(QIcon(pic_button));
    buttonCapture->setIconSize(pic_button.size());
    buttonCapture->setFixedSize(pic_button.size() + QSize(2 * groove_frame, 2 * groove_frame));
    create_credit_line();

    // Files dropped anywhere on the window reach drag_files, over the fields too.
    for (QWidget* child : findChildren<QWidget*>()) child->setAcceptDrops(false);
}

MainWindow::~MainWindow() = default;

QString MainWindow::resource_path(const QString& relative_path) const {
    return app::resource_path(resource_base_, relative_path);
}

void MainWindow::create_controls() {
    QLabel* vcomboboxText = text_label(this, "vcomboboxText", "颜色标准", 10, 20, 10);

    vcombobox_ = new CardSelector(this);
    vcombobox_->setObjectName(QStringLiteral("vcombobox"));
    vcombobox_->setFont(program_font(10));
    vcombobox_->set_entries({QString()});
    vcombobox_->setEditText(text(initial_dirVariable));
    vcombobox_->setCursor(Qt::ArrowCursor);
    vcombobox_->lineEdit()->setCursor(Qt::ArrowCursor);
    vcombobox_->setFixedSize(combo_box_size(*vcombobox_, 15));
    vcombobox_->move(88, 10);
    // Qt on Linux speaks an editable list by its text and finds its name through the label
    // whose buddy it is; other platforms take the accessible name.
    vcombobox_->setAccessibleName(text("颜色标准"));
    vcomboboxText->setBuddy(vcombobox_);
    connect(vcombobox_, &CardSelector::pressed, this, &MainWindow::search_file);
    connect(vcombobox_, &CardSelector::entryChosen, this, &MainWindow::xFunc);
    vcombobox_->set_post_command([this] { post_command(); });

    QPushButton* choose_button = text_button(this, "choose_button", "选择文件", 8, 244, 7);
    connect(choose_button, &QPushButton::clicked, this, &MainWindow::open_other_file);
    choose_button->setToolTip(QStringLiteral("打开其他色卡文件（%1）")
                                  .arg(QString::fromStdString(cards::format_names(" 或 "))));
    QPushButton* instruction_button = text_button(this, "instruction_button", "说明", 5, 325, 7);
    connect(instruction_button, &QPushButton::clicked, this, &MainWindow::new_window);
    instruction_button->setToolTip(text("查看使用说明"));
    add_guide_access(*this, *instruction_button, [this] { open_guide(); });
    click_on_enter(*choose_button);
    click_on_enter(*instruction_button);

    text_label(this, "rText", "R", 11, 20, 48);
    fields_[0] = number_field(this, "input_R", 42, 50);
    text_label(this, "gText", "G", 11, 92, 48);
    fields_[1] = number_field(this, "input_G", 115, 50);
    text_label(this, "bText", "B", 11, 165, 48);
    fields_[2] = number_field(this, "input_B", 185, 50);
    for (ColourField* field : fields_) {
        field->installEventFilter(this);
        connect(field, &ColourField::pasteRequested, this, [this, field] { paste_into(*field); });
        // Return in a field runs "确定", as it does on the focused button.
        connect(field, &QLineEdit::returnPressed, this, &MainWindow::main_p);
    }
    input_R()->setAccessibleName(QStringLiteral("R"));
    input_G()->setAccessibleName(QStringLiteral("G"));
    input_B()->setAccessibleName(QStringLiteral("B"));

    QPushButton* buttonCapture = groove_button(this, "buttonCapture", 285, 45);
    connect(buttonCapture, &QPushButton::clicked, this, &MainWindow::buttonCaptureClick);
    // It shows only a picture: screen readers need its name.
    buttonCapture->setAccessibleName(text("屏幕取色"));
    buttonCapture->setToolTip(text("从屏幕取色"));
    QPushButton* entry_button = text_button(this, "entry_button", "确定", 5, 325, 45);
    connect(entry_button, &QPushButton::clicked, this, &MainWindow::main_p);
    entry_button->setToolTip(text("在色卡中查找与当前颜色最相近的颜色"));
    click_on_enter(*buttonCapture);
    click_on_enter(*entry_button);

    input_color_ = new ColourLabel(QString(), this);
    input_color_->setObjectName(QStringLiteral("input_color"));
    // Before anything asks for its accessible interface (setting its colour names it).
    expose_as_button(*input_color_, [this] { ChooseColor(); });
    input_color_->setFont(program_font(1));
    input_color_->setFixedSize(framed_text_size(input_color_->font(), 30, 8, plain_frame));
    input_color_->move(240, 46);
    input_color_->installEventFilter(this);
    // The swatch opens the colour dialog like a button: reachable by Tab and pressed by Space or
    // Enter. A mouse press still leaves the focus where it was.
    input_color_->setFocusPolicy(Qt::TabFocus);
    input_color_->setAccessibleDescription(text("按空格键或回车键打开颜色选择器"));
    input_color_->setToolTip(text("点击打开颜色选择器"));
    input_color_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(input_color_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = create_swatch_menu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(input_color_->mapToGlobal(at));
    });

    current_ = new CurrentColour(*input_color_, fields_, this);
    connect(current_, &CurrentColour::changed, this, &MainWindow::update_stale_cells);
    set_swatch_colour(text(initial_colour));

    rows_ = new ResultRows(*this);
    connect(rows_, &ResultRows::copyRequested, this,
            [this](const QString& copied, ResultCell* cell) { copy_to_clipboard(copied, *cell); });
    connect(rows_, &ResultRows::makeCurrentRequested, this,
            [this](Colour8 colour) { set_current_colour(colour, HexLetters::upper); });

    // Tab follows the order the eye reads the window: the top row, then R, G, B with the swatch
    // beside them, the eyedropper and "确定", then the result cells in reading order (those that
    // hold a result); the other labels take no focus.
    std::vector<QWidget*> tab_order{vcombobox_,   choose_button, instruction_button,
                                    input_R(),    input_G(),     input_B(),
                                    input_color_, buttonCapture, entry_button};
    for (ResultCell* cell : rows_->cells()) tab_order.push_back(cell);
    chain_tab_order(tab_order);
}

void MainWindow::create_credit_line() {
    const QString credit = QStringLiteral("@") + text(author) + QStringLiteral(" Version.") +
                           text(version) + QStringLiteral(" Thanks to quisbarrow");
    auto* property_message = new QLabel(credit, this);
    property_message->setObjectName(QStringLiteral("property_message"));
    property_message->setFont(program_font(6));
    property_message->setCursor(heart_cursor());
    // As wide as the text is drawn on this screen, with a pixel to spare on either side, so that
    // its last letter is neither cut nor touching the window's edge.
    constexpr int margin = 1;
    property_message->setContentsMargins(margin, 0, margin, 0);
    property_message->adjustSize();
    property_message->setFixedSize(
        drawn_text_width(property_message->font(), credit, property_message->devicePixelRatioF()) +
            2 * margin,
        property_message->height());
    // At the bottom edge, anchored right; the window keeps its fixed size.
    property_message->move(win_width - property_message->width(),
                           height() - property_message->height());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease &&
        std::find(fields_.begin(), fields_.end(), watched) != fields_.end()) {
        num_check();
    } else if (watched == input_color_ && event->type() == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        ChooseColor();
    } else if (watched == input_color_ && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
        copy_to_clipboard(copy_text_of(kSwatchCopyKeyFormat, unnamed_colour(current_rgb())),
                          *input_color_);
        return true;
    } else if (watched == input_color_ && event->type() == QEvent::KeyPress &&
               is_press_key(*static_cast<QKeyEvent*>(event))) {
        if (!static_cast<QKeyEvent*>(event)->isAutoRepeat()) ChooseColor();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (std::any_of(urls.begin(), urls.end(), [](const QUrl& url) { return url.isLocalFile(); }))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) files.append(url.toLocalFile());
    event->acceptProposedAction();
    drag_files(files);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!record_files_->may_close(this)) {
        event->ignore();
        return;
    }
    // Every other window of the program (instructions windows, the eyedropper overlay) goes
    // with the main window.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isWindow()) child->close();
    event->accept();
    emit closed();
}

}  // namespace velquor::app
