// Draws the program's pictures: the window icon bin/48_ico.ico (16, 32, 48 and 256 pixels),
// the eyedropper button image bin/absorb_color.png and the instructions picture
// bin/instruc_p.png, plus the icon for the desktop entry in the hicolor theme's sizes
// (velquor-16.png to velquor-256.png). Run by generators/make-pictures:
//   velquor_make_pictures BIN_DIR PACKAGING_DIR
#include <cstdio>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QStringList>

#include "generators/pictures/eyedropper_button.h"
#include "generators/pictures/icon.h"
#include "generators/pictures/instructions_page.h"

namespace {

bool write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

bool save(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace velquor::pictures;
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: velquor_make_pictures BIN_DIR PACKAGING_DIR\n");
        return 2;
    }
    const QDir bin(args[1]), packaging(args[2]);
    std::vector<QImage> icons;
    for (int size : {16, 32, 48, 256}) icons.push_back(icon_image(size));
    bool ok = write(bin.filePath(QStringLiteral("48_ico.ico")), ico_file(icons)) &&
              save(eyedropper_button_image(30), bin.filePath(QStringLiteral("absorb_color.png"))) &&
              save(instructions_page_image(), bin.filePath(QStringLiteral("instruc_p.png")));
    for (int size : {16, 32, 48, 64, 128, 256})
        ok = ok &&
             save(icon_image(size), packaging.filePath(QStringLiteral("velquor-%1.png").arg(size)));
    return ok ? 0 : 1;
}
