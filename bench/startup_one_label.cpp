// The yardstick for the program's start-up: a Qt Widgets window holding one label, nothing else.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QLabel label(QStringLiteral("Velquor"));
    label.setWindowTitle(QStringLiteral("One label"));
    label.show();
    return QApplication::exec();
}
