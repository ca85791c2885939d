// Start-up: the main window with its resources, then the event loop until it is closed.
#include <exception>
#include <iostream>

#include <QApplication>

#include "app/controls/program_font.h"
#include "app/platform/qt_translation.h"
#include "app/platform/resource_path.h"
#include "app/window/main_window.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // While the translation and the window's images load.
    velquor::app::start_program_font_lookup();
    velquor::app::install_qt_chinese_translation(application);
    try {
        velquor::app::MainWindow window(velquor::app::default_resource_base());
        QObject::connect(&window, &velquor::app::MainWindow::closed, &application,
                         &QCoreApplication::quit);
        window.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        std::cerr << "velquor: " << error.what() << std::endl;
        return 1;
    }
}
