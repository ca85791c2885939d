// A window for the eyedropper's end-to-end test: black, with one vertical stripe of a given colour
// one pixel wide, at a given place on the screen.
//   stripe_window X Y WIDTH HEIGHT STRIPE_X #RRGGBB
// STRIPE_X counts from the window's left edge. The window stays until it is killed.
#include <cstdio>

#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QWidget>

namespace {

class StripeWindow : public QWidget {
  public:
    StripeWindow(int stripe_x, QColor colour)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint),
          stripe_x_(stripe_x),
          colour_(colour) {
        setWindowTitle(QStringLiteral("stripe"));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.fillRect(QRect(stripe_x_, 0, 1, height()), colour_);
    }

  private:
    int stripe_x_;
    QColor colour_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QStringList args = application.arguments().mid(1);
    const QColor colour = args.size() == 6 ? QColor::fromString(args[5]) : QColor();
    if (!colour.isValid()) {
        std::fprintf(stderr, "usage: stripe_window X Y WIDTH HEIGHT STRIPE_X #RRGGBB\n");
        return 2;
    }
    StripeWindow window(args[4].toInt(), colour);
    window.setGeometry(args[0].toInt(), args[1].toInt(), args[2].toInt(), args[3].toInt());
    window.show();
    return application.exec();
}
