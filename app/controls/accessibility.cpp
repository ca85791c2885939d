/*
 * Makes widgets usable by keyboard and screen reader. expose_as_button keeps a widget's press in
 * one program-wide map, and the factory it installs with Qt looks there to decide which objects
 * get a button interface, so the entry has to exist before that interface is first asked for. The
 * remaining functions build spoken texts, link the tab order and classify keys, the last of which
 * the Enter filter relies on.
 */
#include "app/controls/accessibility.h"

#include <string>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QHash>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace velquor::app {
namespace {

// Turns Enter into a click of the button it watches; owned by that button.
class EnterClicks : public QObject {
  public:
    explicit EnterClicks(QAbstractButton& button) : QObject(&button), button_(button) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &button_ || event->type() != QEvent::KeyPress) return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (!is_enter_key(key)) return false;
        // A held key clicks once, like Space.
        if (!key.isAutoRepeat()) button_.click();
        // Repeats are swallowed as well, so that a held Enter neither reaches the button nor
        // travels on to its parents.
        return true;
    }

  private:
    QAbstractButton& button_;
};

// The widgets exposed as buttons, with what their press does.
QHash<QObject*, std::function<void()>>& pressable_widgets() {
    static QHash<QObject*, std::function<void()>> widgets;
    return widgets;
}

class PressableWidget : public QAccessibleWidget {
  public:
    explicit PressableWidget(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Button) {}

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action != pressAction()) return;
        // Looked up at the time of the press rather than kept, so a press replaced since then is
        // the one that runs. With the widget as its context, the queued call is dropped if the
        // widget goes first.
        const auto found = pressable_widgets().constFind(object());
        if (found != pressable_widgets().constEnd())
            QMetaObject::invokeMethod(object(), *found, Qt::QueuedConnection);
    }
};

QAccessibleInterface* pressable_factory(const QString&, QObject* object) {
    // Null leaves the object to Qt's other factories, so a widget that is not in the map keeps its
    // usual interface.
    if (!object || !object->isWidgetType() || !pressable_widgets().contains(object)) return nullptr;
    return new PressableWidget(static_cast<QWidget*>(object));
}

}  // namespace

void expose_as_button(QWidget& widget, std::function<void()> press) {
    static const bool installed = [] {
        QAccessible::installFactory(pressable_factory);
        return true;
    }();
    (void)installed;
    // A second call for the same widget replaces its press.
    pressable_widgets().insert(&widget, std::move(press));
    // The widget is already partly destroyed here, so its address serves as a key and nothing
    // more. Without the removal, a later object at the same address would be taken for a button.
    QObject::connect(&widget, &QObject::destroyed,
                     [](QObject* gone) { pressable_widgets().remove(gone); });
}

QString swatch_spoken_name(const QString& colour_text, Colour8 colour) {
    return QStringLiteral("当前颜色 ") + colour_text + QStringLiteral("，R ") +
           QString::number(colour.r) + QStringLiteral(" G ") + QString::number(colour.g) +
           QStringLiteral(" B ") + QString::number(colour.b);
}

QString result_cell_rank_text(std::string_view header, int slot) {
    const QString row = QString::fromUtf8(header.data(), static_cast<qsizetype>(header.size()));
    return spoken_line(row) + QStringLiteral(" 第 ") + QString::number(slot) +
           QStringLiteral(" 近");
}

QString result_cell_spoken_prefix(std::string_view header, int slot) {
    return result_cell_rank_text(header, slot) + QStringLiteral("：");
}

QString spoken_line(const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

void set_spoken_name(QWidget& widget, const QString& name) {
    if (widget.accessibleName() != name) widget.setAccessibleName(name);
}

void chain_tab_order(const std::vector<QWidget*>& widgets) {
    QWidget* previous = nullptr;
    for (QWidget* next : widgets) {
        // For a, b, c this links a to b, then b to c. The pairs have to go front to back, as each
        // call places its second widget after its first.
        if (previous) QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

bool is_enter_key(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

bool is_press_key(const QKeyEvent& event) {
    return event.key() == Qt::Key_Space || is_enter_key(event);
}

void click_on_enter(QAbstractButton& button) { button.installEventFilter(new EnterClicks(button)); }

}  // namespace velquor::app
