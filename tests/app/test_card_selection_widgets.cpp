// Choosing the active card on the real widgets: the listing of the resource folder behind a
// press on the selector, choosing an entry from the list, the file dialog behind "选择文件",
// files dropped on the window, and text typed into the selector.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSet>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>

#include "app/controls/card_selector.h"
#include "core/failure_report.h"
#include "test_card_selection_widgets_support.h"

namespace velquor::app {
namespace {

using testing::drop_files;
using testing::FakeServices;
using testing::press_button;
using testing::TemporaryResourceBase;

void touch(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

class CardSelection : public ::testing::Test {
  protected:
    void SetUp() override { window.show(); }
    void TearDown() override { selector().hidePopup(); }

    CardSelector& selector() { return *window.vcombobox(); }
    std::string bin_path(const char* file) const {
        return (base.bin() + QLatin1Char('/') + QString::fromUtf8(file)).toStdString();
    }

    // A real press on the selector's arrow: the listing runs, then the list opens.
    void press_arrow() {
        QStyleOptionComboBox option;
        option.initFrom(&selector());
        option.editable = true;
        const QPoint arrow = selector()
                                 .style()
                                 ->subControlRect(QStyle::CC_ComboBox, &option,
                                                  QStyle::SC_ComboBoxArrow, &selector())
                                 .center();
        QTest::mouseClick(&selector(), Qt::LeftButton, {}, arrow);
        ASSERT_TRUE(selector().view()->isVisible());
    }

    // A click on the open list's row; the list ignores a click that comes within a double
    // click's time of the press that opened it, measured by a timer that a busy machine may
    // serve late: an ignored click changes nothing, so it is tried again a few times.
    void click_row(int row) {
        QAbstractItemView* list = selector().view();
        const QRect item = list->visualRect(selector().model()->index(row, 0));
        for (int attempt = 0; attempt < 5 && list->isVisible(); ++attempt) {
            QTest::qWait(QApplication::doubleClickInterval() + 50);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
        }
        ASSERT_FALSE(list->isVisible());
    }

    TemporaryResourceBase base;
    FakeServices fakes;
    MainWindow window{base.path(), fakes.services()};
};

TEST_F(CardSelection, ListingTakesXlsxThenXlsByTheSecondPieceAndEachEntryOpensItsOwnFile) {
    // Before any press the keyboard opens the one empty entry, which stands for ".xlsx".
    QTest::keyClick(&selector(), Qt::Key_Down);
    click_row(0);
    EXPECT_EQ(window.state().card.dir_case, bin_path(".xlsx"));

    for (const char* file : {"card.xlsx", "card.xls", "CARD.XLSX", "a.b.xlsx", "card.xlsx.bak"})
        touch(base.bin() + QLatin1Char('/') + QString::fromUtf8(file));
    ASSERT_TRUE(QDir(base.bin()).mkdir(QStringLiteral("x.xlsx")));

    press_arrow();
    // Within each pass the folder's own order; the .xls pass comes second.
    const QStringList entries = selector().entries();
    ASSERT_EQ(entries.size(), 3) << entries.join(',').toStdString();
    EXPECT_EQ(QSet<QString>(entries.begin(), entries.begin() + 2),
              (QSet<QString>{QStringLiteral("card"), QStringLiteral("x")}));
    EXPECT_EQ(entries[2], QStringLiteral("card"));
    EXPECT_EQ(window.state().entry_extensions[2], ".xls");
    // The listing does not change the text shown.
    EXPECT_EQ(selector().currentText(), QString());

    const int first_card = static_cast<int>(entries.indexOf(QStringLiteral("card")));
    click_row(first_card);
    EXPECT_EQ(selector().currentText(), QStringLiteral("card"));
    EXPECT_EQ(window.state().card.dir_case, bin_path("card.xlsx"));

    press_arrow();
    click_row(2);
    EXPECT_EQ(window.state().card.dir_case, bin_path("card.xls"));

    // Every press lists afresh: a card added meanwhile is offered at once.
    touch(base.bin() + QStringLiteral("/新.xls"));
    press_arrow();
    EXPECT_TRUE(selector().entries().contains(QStringLiteral("新")));
}

TEST_F(CardSelection, UnlistableResourceFolderLeavesTheEntriesAsTheyWere) {
    touch(base.bin() + QStringLiteral("/card.xls"));
    press_arrow();
    selector().hidePopup();
    ASSERT_EQ(window.state().dirValues, std::vector<std::string>{"card"});

    ASSERT_TRUE(QDir(base.bin()).removeRecursively());
    const FailureReportCapture report;
    press_arrow();
    const std::string errors = report.text();
    EXPECT_NE(errors.find("search_file"), std::string::npos) << errors;
    EXPECT_EQ(window.state().dirValues, std::vector<std::string>{"card"});
    EXPECT_EQ(window.state().entry_extensions, std::vector<std::string>{".xls"});
    EXPECT_EQ(selector().entries(), QStringList{QStringLiteral("card")});
    // The entry still opens the file it was listed for, gone or not.
    click_row(0);
    EXPECT_EQ(window.state().card.dir_case, bin_path("card.xls"));
}

TEST_F(CardSelection, FileDialogChoiceShowsTheFirstPieceAndCancelEmptiesBoth) {
    fakes.file_dialog->answer = QStringLiteral("D:/cards/my.card.xlsx");
    press_button(window, "choose_button");
    ASSERT_EQ(fakes.file_dialog->calls, 1);
    EXPECT_EQ(fakes.file_dialog->parent, &window);
    EXPECT_EQ(fakes.file_dialog->filters,
              QStringLiteral("Excel 工作簿 (*.xlsx);;Excel 97-2003工作簿 (*.xls)"));
    EXPECT_EQ(selector().currentText(), QStringLiteral("my"));
    EXPECT_EQ(window.state().card.dir_case, "D:/cards/my.card.xlsx");

    fakes.file_dialog->answer = QString();
    press_button(window, "choose_button");
    EXPECT_EQ(selector().currentText(), QString());
    // The empty path, which is a choice, unlike the start's "no card".
    EXPECT_EQ(window.state().card.dir_case, std::optional<std::string>(""));
    EXPECT_TRUE(fakes.message_box->shown.empty());
}

TEST_F(CardSelection, FileDialogStartsOnTheDesktopOrAtHomeWhereThereIsNone) {
    // A home of its own, without the user's own folder settings.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray old_home = qgetenv("HOME"), old_config = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", old_home);
        old_config.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", old_config);
    });
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path() + QStringLiteral("/.config")));

    press_button(window, "choose_button");
    EXPECT_EQ(fakes.file_dialog->start_dir, home.path());

    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Desktop")));
    press_button(window, "choose_button");
    EXPECT_EQ(fakes.file_dialog->start_dir, home.path() + QStringLiteral("/Desktop"));

    // A desktop renamed in the user's folder settings, as a localised system names it.
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral(".config/桌面")));
    QFile dirs(home.path() + QStringLiteral("/.config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/.config/桌面\"\n");
    dirs.close();
    press_button(window, "choose_button");
    EXPECT_EQ(fakes.file_dialog->start_dir, home.path() + QStringLiteral("/.config/桌面"));
}

struct Drop {
    std::vector<const char*> paths;
    const char* shown;  // nullptr: refused with the box
};

TEST_F(CardSelection, DroppedFilesAreTakenByTheLastOnesSecondPiece) {
    const QString folder = base.path();
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("old.xlsx")));
    touch(folder + QStringLiteral("/card.xlsx.bak"));
    const Drop drops[] = {
        {{"README"}, nullptr},
        {{"photo.png"}, nullptr},
        {{"CARD.XLSX"}, nullptr},
        {{"a.b.xlsx"}, nullptr},
        {{"card.xls"}, "card"},
        {{"card.xlsx.bak"}, "card"},
        {{"old.xlsx"}, "old"},        // a folder
        {{"颜色 🎨.xlsx"}, "颜色 🎨"},  // a name GBK cannot write
        {{"one.xlsx", "photo.png"}, nullptr},
        {{"photo.png", "two.xls"}, "two"},
        {{"C:\\cards\\blue.xlsx"}, "blue"},  // a Windows path: the name follows the last "\"
    };
    for (const Drop& d : drops) {
        QStringList paths;
        for (const char* p : d.paths)
            paths.append(folder + QLatin1Char('/') + QString::fromUtf8(p));
        SCOPED_TRACE(paths.join(QLatin1Char(';')).toStdString());
        selector().setEditText(QStringLiteral("before"));
        window.state().card.dir_case = "before";
        fakes.message_box->shown.clear();

        ASSERT_TRUE(drop_files(window, paths));
        if (d.shown == nullptr) {
            ASSERT_EQ(fakes.message_box->shown.size(), 1u);
            EXPECT_EQ(fakes.message_box->shown[0].parent, &window);
            EXPECT_EQ(fakes.message_box->shown[0].title, QStringLiteral("错误"));
            EXPECT_EQ(fakes.message_box->shown[0].text, QStringLiteral("文件不可识别"));
            EXPECT_EQ(fakes.message_box->shown[0].icon, testing::FakeMessageBox::Icon::information);
            EXPECT_EQ(selector().currentText(), QStringLiteral("before"));
            EXPECT_EQ(window.state().card.dir_case, "before");
        } else {
            EXPECT_TRUE(fakes.message_box->shown.empty());
            EXPECT_EQ(selector().currentText(), QString::fromUtf8(d.shown));
            EXPECT_EQ(window.state().card.dir_case, paths.back().toStdString());
        }
    }
}

TEST_F(CardSelection, TypingIntoTheSelectorLeavesTheActiveCard) {
    touch(base.bin() + QStringLiteral("/card.xlsx"));
    press_arrow();
    click_row(0);
    ASSERT_EQ(window.state().card.dir_case, bin_path("card.xlsx"));

    // Even the name of an entry, confirmed with Return, is only text.
    testing::type_over(selector().lineEdit(), QStringLiteral("中国传统颜色"));
    QTest::keyClick(selector().lineEdit(), Qt::Key_Return);
    EXPECT_EQ(selector().currentText(), QStringLiteral("中国传统颜色"));
    testing::type_over(selector().lineEdit(), QStringLiteral("card"));
    QTest::keyClick(selector().lineEdit(), Qt::Key_Return);
    EXPECT_EQ(window.state().card.dir_case, bin_path("card.xlsx"));
}

}  // namespace
}  // namespace velquor::app
