// bin/instruc_p.png is what the picture generator draws from the instructions' text and the
// table of measures; redraw it with generators/make-pictures after a change of either.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include "generators/pictures/instructions_page.h"

namespace {

TEST(InstructionsPicture, TheCommittedPictureIsWhatTheGeneratorDrawsNow) {
    const QImage committed(QStringLiteral(VELQUOR_SOURCE_DIR "/bin/instruc_p.png"));
    ASSERT_FALSE(committed.isNull());
    const QImage drawn = velquor::pictures::instructions_page_image();
    ASSERT_EQ(drawn.size(), committed.size()) << "run generators/make-pictures";
    const QImage a = drawn.convertToFormat(QImage::Format_RGB32);
    const QImage b = committed.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) ++differing;
    EXPECT_EQ(differing, 0) << "run generators/make-pictures";
}

}  // namespace

int main(int argc, char** argv) {
    // As generators/make-pictures draws it, also when the tests are only listed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", "/usr/share/fonts");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
