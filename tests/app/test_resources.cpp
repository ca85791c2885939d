// Finding and loading the resources: the base beside the executable or at its install place,
// whatever the current directory; images that fail to load fail loudly; and a program without
// its icon or button image ends before it shows anything.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include "app/platform/plain_ico.h"
#include "app/platform/resource_loader.h"
#include "app/platform/resource_path.h"
#include "app_test_support.h"
#include "core/error.h"

namespace velquor::app {
namespace {

using testing::source_resource_base;

// Builds three trees that differ only in where a bin folder sits: directly inside the directory
// asked about, in share/velquor next to it, or nowhere. The paths are created on disk because the
// answer depends on which folders exist.
TEST(ResourceBase, BesideTheExecutableOrAtTheInstallPlace) {
    QTemporaryDir root;
    const QString build = root.path() + QStringLiteral("/build");
    const QString prefix = root.path() + QStringLiteral("/usr");
    QDir().mkpath(build + QStringLiteral("/bin"));
    QDir().mkpath(prefix + QStringLiteral("/bin"));
    QDir().mkpath(prefix + QStringLiteral("/share/velquor/bin"));
    const QString neither = root.path() + QStringLiteral("/elsewhere");
    QDir().mkpath(neither);

    // A directory that holds its own bin is its own base; the prefix case below has no bin inside
    // usr/bin, so the base moves to usr/share/velquor.
    EXPECT_EQ(resource_base_for(build), build);
    EXPECT_EQ(resource_base_for(prefix + QStringLiteral("/bin")),
              prefix + QStringLiteral("/share/velquor"));
    // With no bin in either place the directory itself comes back, not an empty path, so a later
    // load names a concrete file in its error.
    EXPECT_EQ(resource_base_for(neither), neither);
    EXPECT_EQ(resource_path(build, QStringLiteral("bin/48_ico.ico")),
              build + QStringLiteral("/bin/48_ico.ico"));
}

TEST(ResourceBase, DoesNotDependOnTheCurrentDirectory) {
    const QString before = QDir::currentPath();
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
    const QString base = default_resource_base();
    // Restored before any expectation runs and before the temporary directory is removed, so
    // neither a failed check nor the removal happens with the process still inside it.
    QDir::setCurrent(before);
    EXPECT_EQ(base, QCoreApplication::applicationDirPath());
    EXPECT_TRUE(QFile::exists(resource_path(base, QStringLiteral("bin/48_ico.ico"))));
}

TEST(Resources, IconHoldsFourSizesAndTheImagesLoad) {
    QImageReader reader(source_resource_base() + QStringLiteral("/bin/48_ico.ico"));
    QList<int> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        // The reader already stands on the first image, so it jumps only from the second one on;
        // jumping at 0 would skip the 16-pixel image.
        if (i > 0) {
            ASSERT_TRUE(reader.jumpToNextImage());
        }
        sizes.append(reader.read().width());
    }
    // Comparing lists fixes the order of the images as well as their sizes.
    EXPECT_EQ(sizes, (QList<int>{16, 32, 48, 256}));
    const QPixmap button =
        load_pixmap(source_resource_base() + QStringLiteral("/bin/absorb_color.png"));
    EXPECT_EQ(button.size(), QSize(30, 30));
    const QImage picture =
        load_image(source_resource_base() + QStringLiteral("/bin/instruc_p.png"));
    EXPECT_GE(picture.width(), 280);
    EXPECT_LE(picture.width(), 290);
}

TEST(Resources, LoadersFailLoudlyNamingTheFile) {
    QTemporaryDir dir;
    const QString not_an_image = dir.path() + QStringLiteral("/fake.png");
    QFile file(not_an_image);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    const QString missing = dir.path() + QStringLiteral("/missing.ico");
    // One file exists but cannot be decoded, the other does not exist; both must end in the same
    // kind of error.
    for (const QString& path : {not_an_image, missing}) {
        SCOPED_TRACE(path.toStdString());
        try {
            load_icon(path);
            // Reached only if load_icon returned. It records a failure without leaving the test,
            // so the other loaders and the second path are still tried.
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            // The message is searched for the path with the platform's own separators, so on
            // Windows it must show backslashes.
            EXPECT_NE(std::string(error.what()).find(QDir::toNativeSeparators(path).toStdString()),
                      std::string::npos);
        }
        EXPECT_THROW(load_image(path), Error);
        EXPECT_THROW(load_pixmap(path), Error);
    }
}

// Every image of `path` as Qt's ICO reader gives it.
std::vector<QImage> read_by_qt(const QString& path) {
    QImageReader reader(path, "ico");
    std::vector<QImage> images;
    for (int i = 0; i < reader.imageCount(); ++i) {
        // A failed jump ends the list early; the caller's comparison of the two sizes then reports
        // it.
        if (i > 0 && !reader.jumpToNextImage()) break;
        images.push_back(reader.read());
    }
    return images;
}

QByteArray file_bytes(const QString& path) {
    QFile file(path);
    // The function returns a value, so a fatal ASSERT cannot be used here; a file that won't open
    // records a failure and gives empty bytes.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The program's icon, and one Qt writes, read without the plugin: the same images, pixel for
// pixel and in the same format, as Qt's reader gives.
TEST(PlainIco, ReadsTheImagesAsQtsReaderDoes) {
    QTemporaryDir dir;
    const QString written = dir.path() + QStringLiteral("/written.ico");
    // The sides differ and the one opaque red pixel is in the top right corner, so swapped sides,
    // flipped rows or mirrored columns would all show. The half-transparent fill checks that alpha
    // survives.
    QImage translucent(5, 3, QImage::Format_ARGB32);
    translucent.fill(QColor(10, 200, 30, 128));
    translucent.setPixelColor(4, 0, QColor(255, 0, 0, 255));
    ASSERT_TRUE(translucent.save(written, "ICO"));
    for (const QString& path :
         {source_resource_base() + QStringLiteral("/bin/48_ico.ico"), written}) {
        SCOPED_TRACE(path.toStdString());
        const auto images = read_plain_ico(file_bytes(path));
        ASSERT_TRUE(images.has_value());
        const std::vector<QImage> by_qt = read_by_qt(path);
        // Fatal, because the loop below indexes both lists by the same i.
        ASSERT_EQ(images->size(), by_qt.size());
        for (std::size_t i = 0; i < by_qt.size(); ++i) {
            EXPECT_EQ((*images)[i].format(), by_qt[i].format()) << i;
            EXPECT_EQ((*images)[i], by_qt[i]) << i;
        }
    }
}

// Anything else is left to Qt's reader, whole: nothing is read past the bytes there are.
TEST(PlainIco, LeavesEveryOtherFileToQtsReader) {
    const QByteArray icon = file_bytes(source_resource_base() + QStringLiteral("/bin/48_ico.ico"));
    // An ICO file starts with a 6-byte header and 16 bytes for each directory entry, so with four
    // entries the first bitmap is expected at 6 + 64 = 70. The offsets below rest on the icon
    // keeping four images in this layout.
    const qsizetype first_bitmap = 6 + 4 * 16;
    const auto changed = [&](qsizetype at, char value) {
        // Writing through the index detaches this copy, so icon stays intact for the next case.
        QByteArray bytes = icon;
        bytes[at] = value;
        return bytes;
    };
    QByteArray no_alpha = icon.left(6 + 16);
    no_alpha[4] = 1;  // the 16-pixel image alone, every alpha 0
    no_alpha += icon.mid(first_bitmap, 40) + QByteArray(16 * 16 * 4 + 16 * 4, '\0');
    // The edited offsets are little-endian fields. 6 + 3 * 16 + 8 = 62 is the low byte of the
    // fourth entry's length, raised by one; 6 + 12 + 3 = 21 is the high byte of the first entry's
    // offset, which 0x7f sends far beyond the file. Bytes 84 and 86 are the bit count and the
    // compression in the first bitmap's header, and byte 6 is the first entry's width, set to 17
    // while the bitmap still says 16.
    const std::pair<const char*, QByteArray> others[] = {
        {"empty", QByteArray()},
        {"directory cut short", icon.left(6 + 3 * 16)},
        {"last image cut short", icon.left(icon.size() - 1)},
        {"a length past the end", changed(6 + 3 * 16 + 8, char(icon[6 + 3 * 16 + 8] + 1))},
        {"a cursor", changed(2, 2)},
        {"no images", changed(4, 0)},
        {"an image past the end", changed(6 + 12 + 3, char(0x7f))},
        {"8 bits a pixel", changed(first_bitmap + 14, 8)},
        {"compressed", changed(first_bitmap + 16, 3)},
        {"another size than the directory's", changed(6, 17)},
        {"a PNG image",
         icon.left(first_bitmap) + QByteArray("\x89PNG\r\n\x1a\n") + icon.mid(first_bitmap + 8)},
        {"no alpha", no_alpha},
    };
    for (const auto& [what, bytes] : others)
        EXPECT_FALSE(read_plain_ico(bytes).has_value()) << what;
}

// The program's own images are read as their names say and not guessed at (a guess asks every
// image plugin, loading each): a BMP named .png is refused, the same bytes named .bmp read.
TEST(Resources, OwnImagesAreReadInTheFormatTheirNamesSay) {
    QTemporaryDir dir;
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString named_png = dir.path() + QStringLiteral("/bitmap.png");
    const QString named_bmp = dir.path() + QStringLiteral("/bitmap.bmp");
    // The explicit format overrides the suffix, so both files hold BMP data and only their names
    // differ.
    ASSERT_TRUE(image.save(named_png, "BMP"));
    ASSERT_TRUE(image.save(named_bmp, "BMP"));
    EXPECT_THROW(load_image(named_png), Error);
    EXPECT_EQ(load_image(named_bmp).size(), QSize(4, 3));
}

TEST(StartUp, MissingIconOrButtonImageEndsTheProgramWithAMessage) {
    struct Case {
        QStringList present;
        const char* named;
    };
    // With nothing present the error output must name the icon; with the icon there, it must name
    // the button image.
    const Case cases[] = {
        {{}, "48_ico.ico"},
        {{QStringLiteral("48_ico.ico")}, "absorb_color.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        // The built program, copied to a folder of its own with only some of its resources.
        QTemporaryDir dir;
        const QString built = QString::fromUtf8(VELQUOR_EXECUTABLE);
        const QString program = dir.path() + QLatin1Char('/') + QFileInfo(built).fileName();
        ASSERT_TRUE(QFile::copy(built, program));
        QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);
        // Made even when it stays empty: a folder with its own bin is its own base, so the copy
        // looks here for its images.
        QDir(dir.path()).mkdir(QStringLiteral("bin"));
        for (const QString& file : c.present)
            QFile::copy(source_resource_base() + QStringLiteral("/bin/") + file,
                        dir.path() + QStringLiteral("/bin/") + file);

        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Lets the program start on a machine without a display; the rest of the environment is
        // inherited.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(program, {});
        // A program that went on to show its window would not exit by itself, so running out of
        // the 30 seconds counts as a failure.
        ASSERT_TRUE(process.waitForFinished(30000)) << "the program kept running";
        // A crash also ends the process, so a normal exit is required together with a nonzero
        // code.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_NE(process.exitCode(), 0);
        EXPECT_TRUE(process.readAllStandardError().contains(c.named));
    }
}

// The same refusal inside the test process: the directory is empty, and the error must leave the
// constructor as an exception.
TEST(StartUp, MainWindowRefusesToBuildWithoutItsImages) {
    QTemporaryDir dir;
    EXPECT_THROW(MainWindow window(dir.path()), Error);
}

}  // namespace
}  // namespace velquor::app
