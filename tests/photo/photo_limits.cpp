// Reads each photo named on the command line as "图片取色" does and says what became of it, so
// that photo_limits.sh can hold each read to its memory and time in a process of its own.
#include <cstdio>

#include <QGuiApplication>

#include "app/photo/photo_reader.h"
#include "core/error.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        try {
            const QImage photo = velquor::app::read_photo(path);
            std::printf("shown %dx%d %s\n", photo.width(), photo.height(), argv[i]);
        } catch (const velquor::Error& error) {
            std::printf("refused (%s) %s\n", error.what(), argv[i]);
        }
    }
    return 0;
}
