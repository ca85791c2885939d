// The card selector: the press reported before the list opens, the post-command copying the
// entries just before the list opens, typed text never becoming an entry or a choice, and the
// chosen position reaching xFunc.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>

#include "app/controls/card_selector.h"
#include "app_test_support.h"

namespace velquor::app {
namespace {

using testing::FakeServices;
using testing::source_resource_base;

QPoint arrow_centre(CardSelector& selector) {
    QStyleOptionComboBox option;
    option.initFrom(&selector);
    option.editable = true;
    return selector.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &selector)
        .center();
}

void click_entry(CardSelector& selector, int row) {
    QAbstractItemView* list = selector.view();
    const QRect item = list->visualRect(selector.model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
}

class Selector : public ::testing::Test {
  protected:
    void SetUp() override {
        selector.resize(200, 30);
        selector.show();
        selector.set_entries({QString()});
        selector.setEditText(QStringLiteral("请选择"));
        QObject::connect(&selector, &CardSelector::pressed, [this] {
            events.push_back("press");
            source = {QStringLiteral("甲"), QStringLiteral("乙")};  // what a listing finds
        });
        selector.set_post_command([this] {
            events.push_back("post");
            selector.set_entries(source);
        });
    }
    void TearDown() override { selector.hidePopup(); }

    CardSelector selector;
    QStringList source{QString()};
    std::vector<std::string> events;
};

TEST_F(Selector, PressOnTheArrowRunsThePressThenThePostCommandThenOpens) {
    QTest::mouseClick(&selector, Qt::LeftButton, {}, arrow_centre(selector));
    EXPECT_EQ(events, (std::vector<std::string>{"press", "post"}));
    EXPECT_TRUE(selector.view()->isVisible());
    EXPECT_EQ(selector.entries(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    EXPECT_EQ(selector.currentText(), QStringLiteral("请选择"));
}

TEST_F(Selector, PressOnTheTextRunsThePressWithoutOpening) {
    QTest::mouseClick(selector.lineEdit(), Qt::LeftButton);
    EXPECT_EQ(events, std::vector<std::string>{"press"});
    EXPECT_FALSE(selector.view()->isVisible());
    // The entries are the selector's own copy until the list next opens.
    EXPECT_EQ(selector.entries(), QStringList{QString()});
}

TEST_F(Selector, ListOpenedFromTheKeyboardShowsTheEntriesAsLastFilled) {
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_F4}) {
        QTest::keyClick(&selector, key);
        EXPECT_TRUE(selector.view()->isVisible());
        EXPECT_EQ(selector.entries(), QStringList{QString()});
        selector.hidePopup();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"post", "post"}));
}

TEST_F(Selector, ChosenEntryIsReportedWithItsPosition) {
    QSignalSpy chosen(&selector, &CardSelector::entryChosen);
    // Opened from the keyboard: Qt ignores a click on the list just after a mouse opened it.
    source = {QStringLiteral("甲"), QStringLiteral("乙")};
    QTest::keyClick(&selector, Qt::Key_Down);
    click_entry(selector, 1);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.at(0).at(0).toInt(), 1);
    EXPECT_EQ(selector.currentText(), QStringLiteral("乙"));
}

TEST_F(Selector, TypedTextIsNeitherAnEntryNorAChoice) {
    QSignalSpy chosen(&selector, &CardSelector::entryChosen);
    QTest::mouseClick(&selector, Qt::LeftButton, {}, arrow_centre(selector));
    selector.hidePopup();

    selector.lineEdit()->selectAll();
    QTest::keyClicks(&selector, QStringLiteral("abc"));
    QTest::keyClick(&selector, Qt::Key_Return);
    EXPECT_EQ(selector.currentText(), QStringLiteral("abc"));
    // Text equal to an entry, confirmed as Return or leaving the field confirms it.
    selector.setEditText(QStringLiteral("乙"));
    QTest::keyClick(&selector, Qt::Key_Return);
    emit selector.lineEdit()->editingFinished();
    // Up does not step to another entry either.
    QTest::keyClick(&selector, Qt::Key_Up);

    EXPECT_EQ(chosen.count(), 0);
    EXPECT_EQ(selector.entries(), (QStringList{QStringLiteral("甲"), QStringLiteral("乙")}));
    EXPECT_EQ(selector.currentText(), QStringLiteral("乙"));
}

TEST_F(Selector, ListShowsTenRowsAtMost) {
    source.clear();
    for (int i = 0; i < 15; ++i) source.append(QString::number(i));
    QTest::keyClick(&selector, Qt::Key_Down);
    QAbstractItemView* list = selector.view();
    const int row_height = list->visualRect(selector.model()->index(0, 0)).height();
    ASSERT_GT(row_height, 0);
    EXPECT_EQ(list->viewport()->height() / row_height, CardSelector::max_visible_rows);
}

TEST(SelectorInTheWindow, ChosenEntryMakesItsFileInTheResourceFolderTheActiveCard) {
    FakeServices fakes;
    MainWindow window(source_resource_base(), fakes.services());
    window.show();
    CardSelector& selector = *window.vcombobox();

    // Before any press: the keyboard-opened list holds one empty entry, standing for ".xlsx".
    QTest::keyClick(&selector, Qt::Key_Down);
    ASSERT_EQ(selector.entries(), QStringList{QString()});
    click_entry(selector, 0);
    EXPECT_EQ(window.state().card.dir_case, source_resource_base().toStdString() + "/bin/.xlsx");

    // Entries with the extension of the file behind each, as a listing leaves them.
    window.state().dirValues = {"card", "card"};
    window.state().entry_extensions = {".xlsx", ".xls"};
    QTest::keyClick(&selector, Qt::Key_Down);
    click_entry(selector, 1);
    EXPECT_EQ(window.state().card.dir_case, source_resource_base().toStdString() + "/bin/card.xls");
    EXPECT_EQ(selector.currentText(), QStringLiteral("card"));
}

}  // namespace
}  // namespace velquor::app
