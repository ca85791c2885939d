// "取色记录" on the real widgets: entries from "确定" and from a pick, rename, remove, move, take
// back and copy, the question on close, the record saved as a card that the program reads back
// and each export format written where the save dialog says.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "app/cardview/card_view_model.h"
#include "app/cardview/card_view_window.h"
#include "app/compare/card_compare_window.h"
#include "app/record/record_window.h"
#include "cards/card_loader.h"
#include "test_card_selection_widgets_support.h"

namespace velquor::app {
namespace {

using testing::FakeServices;
using testing::press_button;

const QString kBuiltIn = testing::source_resource_base() + QStringLiteral("/bin/中国传统颜色.xlsx");

class RecordWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.show();
        window.state().card.dir_case = kBuiltIn.toStdString();
    }
    void run_on(Colour8 colour) {
        window.set_current_colour(colour, HexLetters::upper);
        press_button(window, "entry_button");
    }
    QTreeWidget* list() {
        window.open_record();
        return window.record_window()->entries();
    }
    QString cell(int row, int column) { return list()->topLevelItem(row)->text(column); }
    QStringList menu_labels(QMenu* menu) {
        QStringList labels;
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) labels << action->text();
        return labels;
    }
    void choose(QMenu* menu, const QString& label) {
        for (QAction* action : menu->actions())
            if (action->text() == label) return action->trigger();
        ADD_FAILURE() << "no item " << label.toStdString();
    }

    FakeServices fakes;
    MainWindow window{testing::source_resource_base(), fakes.services()};
    QTemporaryDir folder;
};

TEST_F(RecordWindowTest, EachRunAndPickIsAnEntryAndAPickIsNamedByItsRun) {
    run_on({70, 130, 180});
    // F5 opens it, with the run's entry: the first name of each row with its ΔE.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(window.input_R(), Qt::Key_F5);
    RecordWindow* record = window.record_window();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->windowTitle(), QStringLiteral("取色记录"));
    ASSERT_EQ(list()->topLevelItemCount(), 1);
    for (const Measure& measure : kMeasures) {
        const auto& shown = window.result_cell(measure.mode, 1)->result();
        ASSERT_TRUE(shown);
        const QString text = cell(0, RecordWindow::rgb_name + static_cast<int>(measure.mode));
        EXPECT_TRUE(
            text.startsWith(QString::fromStdString(shown->found.name) + QStringLiteral(" · ΔE ")))
            << text.toStdString();
    }
    EXPECT_EQ(cell(0, RecordWindow::hex), QStringLiteral("#4682B4"));
    EXPECT_EQ(cell(0, RecordWindow::components), QStringLiteral("70, 130, 180"));
    EXPECT_EQ(cell(0, RecordWindow::card), QStringLiteral("中国传统颜色"));
    EXPECT_EQ(list()->topLevelItem(0)->background(RecordWindow::swatch).color(),
              QColor(70, 130, 180));

    // A pick is an entry marked as one, named once "确定" runs on it.
    window.apply_pick({200, 100, 50});
    ASSERT_EQ(list()->topLevelItemCount(), 2);
    EXPECT_TRUE(cell(1, RecordWindow::time).endsWith(QStringLiteral(" · 取色")));
    EXPECT_EQ(cell(1, RecordWindow::rgb_name), QStringLiteral("（取色，尚未命名）"));
    press_button(window, "entry_button");
    ASSERT_EQ(list()->topLevelItemCount(), 2);
    EXPECT_FALSE(cell(1, RecordWindow::de2000_name).isEmpty());
    EXPECT_EQ(cell(1, RecordWindow::hex), QStringLiteral("#C86432"));

    // "加入记录" in a result cell's menu adds the card colour itself.
    const std::unique_ptr<QMenu> menu(window.result_cell(Mode::hsv, 2)->create_menu());
    choose(menu.get(), QStringLiteral("加入记录"));
    ASSERT_EQ(list()->topLevelItemCount(), 3);
    const auto& hsv2 = window.result_cell(Mode::hsv, 2)->result();
    EXPECT_EQ(cell(2, RecordWindow::de2000_name),
              QString::fromStdString(hsv2->found.name) + QStringLiteral(" · ΔE 0.0 · 几乎相同"));
    // And the swatch's "记录" opens the window.
    record->close();
    testing::flush_deletions();
    const std::unique_ptr<QMenu> swatch_menu(window.create_swatch_menu());
    choose(swatch_menu.get(), QStringLiteral("记录"));
    ASSERT_NE(window.record_window(), nullptr);
    EXPECT_EQ(window.record_window()->entries()->topLevelItemCount(), 3);
}

TEST_F(RecordWindowTest, RenameRemoveMoveTakeBackAndCopy) {
    for (Colour8 c : {Colour8{70, 130, 180}, Colour8{200, 100, 50}, Colour8{20, 20, 20}}) run_on(c);
    QTreeWidget* entries = list();
    RecordWindow* record = window.record_window();
    // Renamed by editing the name column, as a double-click does.
    entries->topLevelItem(1)->setText(RecordWindow::own_name, QStringLiteral(" 外墙 "));
    EXPECT_EQ(window.colour_record()[1].own_name, "外墙");
    EXPECT_EQ(cell(1, RecordWindow::own_name), QStringLiteral("外墙"));

    // Ctrl+A selects all; the menu copies every entry selected, one a line, by its own name
    // where it has one.
    entries->setFocus();
    QTest::keyClick(entries, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(record->selected().size(), 3u);
    const std::unique_ptr<QMenu> menu(record->create_entry_menu());
    EXPECT_EQ(
        menu_labels(menu.get()).mid(9),
        (QStringList{QStringLiteral("设为当前颜色"), QStringLiteral("重命名"),
                     QStringLiteral("上移"), QStringLiteral("下移"), QStringLiteral("删除")}));
    choose(menu.get(), QStringLiteral("复制色值"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("#4682B4\n#C86432\n#141414"));
    choose(menu.get(), QStringLiteral("复制名称"));
    EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(QStringLiteral("\n外墙\n")));

    // Ctrl+Down moves the selection; with the last entry among it nothing moves.
    entries->clearSelection();
    entries->setCurrentItem(entries->topLevelItem(0));
    QTest::keyClick(entries, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(cell(1, RecordWindow::hex), QStringLiteral("#4682B4"));
    EXPECT_EQ(record->selected(), (std::vector<std::size_t>{1}));
    QTest::keyClick(entries, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(entries, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(cell(2, RecordWindow::hex), QStringLiteral("#4682B4"));

    // Return takes the current entry back as the current colour.
    window.set_current_colour({1, 1, 1}, HexLetters::upper);
    QTest::keyClick(entries, Qt::Key_Return);
    EXPECT_EQ(window.current_rgb(), (Colour8{70, 130, 180}));
    EXPECT_EQ(window.input_R()->text(), QStringLiteral("70"));

    // Delete removes the selection; the next entry becomes current.
    QTest::keyClick(entries, Qt::Key_Delete);
    ASSERT_EQ(entries->topLevelItemCount(), 2);
    EXPECT_EQ(window.colour_record()[0].own_name, "外墙");
    EXPECT_EQ(cell(1, RecordWindow::hex), QStringLiteral("#141414"));
}

TEST_F(RecordWindowTest, SavedAsACardThatTheProgramReadsBack) {
    for (Colour8 c : {Colour8{70, 130, 180}, Colour8{71, 130, 180}, Colour8{200, 100, 50}})
        run_on(c);
    window.colour_record().rename(2, "客厅");
    const QString path = folder.filePath(QStringLiteral("我的记录"));  // no extension typed
    fakes.file_dialog->save_answer = path;
    list();
    QTest::mouseClick(window.record_window()->save_button(), Qt::LeftButton);
    EXPECT_EQ(fakes.file_dialog->save_title, QStringLiteral("保存为色卡"));
    EXPECT_TRUE(fakes.file_dialog->save_filters.contains(QStringLiteral("*.xlsx")));
    EXPECT_TRUE(fakes.message_box->shown.empty());
    EXPECT_FALSE(window.colour_record().unsaved());

    // Read back by the program's reader: every name, made distinct, with its colour.
    const QString saved = path + QStringLiteral(".xlsx");
    const ColourIndex card = cards::load_card(saved.toStdString());
    ASSERT_EQ(card.size(), 3u);
    const std::string first = record::entry_name(window.colour_record()[0]);
    const std::string second = record::entry_name(window.colour_record()[1]);
    EXPECT_EQ(card.name(0), NameView(first));
    EXPECT_EQ(card.name(1), NameView(second == first ? second + " (2)" : second));
    EXPECT_EQ(card.name(2), NameView("客厅"));
    EXPECT_EQ(card.rgb(1), (ColourValue{71, 130, 180}));
    // And as the active card, dropped on the window: "确定" finds the colour under its name.
    ASSERT_TRUE(testing::drop_files(window, {saved}));
    run_on({200, 100, 50});
    EXPECT_TRUE(fakes.message_box->shown.empty());
    EXPECT_EQ(window.result_cell(Mode::rgb, 1)->result()->found.name, "客厅");
}

TEST_F(RecordWindowTest, EachExportFormatByTheFilterChosenOrTheNameTyped) {
    run_on({70, 130, 180});
    list();
    struct Case {
        QString typed;
        QString filter;  // as chosen in the dialog; empty for the first offered
        QString written;
        QByteArray starts;
    };
    const Case cases[] = {
        {QStringLiteral("a"), QString(), QStringLiteral("a.csv"), "\xEF\xBB\xBF名称,色卡"},
        {QStringLiteral("b.GPL"), QString(), QStringLiteral("b.GPL"), "GIMP Palette\n"},
        {QStringLiteral("c"), QStringLiteral("Adobe 色板交换文件 (*.ase)"), QStringLiteral("c.ase"),
         "ASEF"},
        {QStringLiteral("d.txt"), QString(), QStringLiteral("d.txt"), "潮蓝\t#4682B4"},
    };
    for (const Case& c : cases) {
        fakes.file_dialog->save_answer = folder.filePath(c.typed);
        fakes.file_dialog->save_filter = c.filter;
        QTest::mouseClick(window.record_window()->export_button(), Qt::LeftButton);
        QFile file(folder.filePath(c.written));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.written.toStdString();
        EXPECT_TRUE(file.readAll().startsWith(c.starts)) << c.written.toStdString();
    }
    EXPECT_TRUE(fakes.message_box->shown.empty());
    // A name typed without its extension names a file the dialog did not ask about: where that
    // file is there, the program asks before it is replaced.
    fakes.file_dialog->save_answer = folder.filePath(QStringLiteral("a"));
    fakes.file_dialog->save_filter.clear();
    fakes.message_box->take_offer = false;
    QFile::resize(folder.filePath(QStringLiteral("a.csv")), 3);
    QTest::mouseClick(window.record_window()->export_button(), Qt::LeftButton);
    ASSERT_EQ(fakes.message_box->offers, (std::vector<QString>{QStringLiteral("替换")}));
    EXPECT_EQ(QFileInfo(folder.filePath(QStringLiteral("a.csv"))).size(), 3);
    fakes.message_box->take_offer = true;
    QTest::mouseClick(window.record_window()->export_button(), Qt::LeftButton);
    EXPECT_GT(QFileInfo(folder.filePath(QStringLiteral("a.csv"))).size(), 3);
    fakes.message_box->shown.clear();
    // A file that cannot be written gets the box "错误" naming it.
    fakes.file_dialog->save_answer = folder.filePath(QStringLiteral("没有/e.csv"));
    QTest::mouseClick(window.record_window()->export_button(), Qt::LeftButton);
    ASSERT_EQ(fakes.message_box->shown.size(), 1u);
    EXPECT_TRUE(
        fakes.message_box->shown.front().text.startsWith(QStringLiteral("无法保存文件“e.csv”")))
        << fakes.message_box->shown.front().text.toStdString();
}

TEST_F(RecordWindowTest, ClosingWithEntriesNeverSavedAsksOnce) {
    QSignalSpy closed(&window, &MainWindow::closed);
    run_on({70, 130, 180});
    // 取消 keeps the program; 保存 with the dialog cancelled too.
    fakes.message_box->save_answer = MessageBoxService::SaveAnswer::cancel;
    EXPECT_FALSE(window.close());
    ASSERT_EQ(fakes.message_box->shown.size(), 1u);
    EXPECT_EQ(fakes.message_box->shown.back().text, QStringLiteral("取色记录尚未保存，是否保存？"));
    EXPECT_EQ(fakes.message_box->shown.back().icon, testing::FakeMessageBox::Icon::question);
    fakes.message_box->save_answer = MessageBoxService::SaveAnswer::save;
    EXPECT_FALSE(window.close());
    EXPECT_EQ(fakes.file_dialog->save_calls, 1);
    EXPECT_EQ(closed.count(), 0);
    // 保存 with a name: saved, then closed.
    fakes.file_dialog->save_answer = folder.filePath(QStringLiteral("关闭时.xlsx"));
    EXPECT_TRUE(window.close());
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("关闭时.xlsx"))));
    EXPECT_EQ(fakes.message_box->shown.size(), 3u);
}

TEST_F(RecordWindowTest, NoQuestionWithNothingToLose) {
    QSignalSpy closed(&window, &MainWindow::closed);
    run_on({70, 130, 180});
    fakes.message_box->save_answer = MessageBoxService::SaveAnswer::discard;
    window.colour_record().mark_saved();
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(fakes.message_box->shown.empty());
    EXPECT_EQ(closed.count(), 1);
}

TEST_F(RecordWindowTest, TheCardViewAndTheComparisonAddTheirColours) {
    window.open_card_view();
    CardViewWindow* view = window.card_view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view->reading(); }, 10000));
    int first_swatch = 0;  // past the first family's heading
    while (view->model()->heading(first_swatch)) ++first_swatch;
    const NamedColour first = view->model()->entry(first_swatch);
    const std::unique_ptr<QMenu> swatch(view->create_swatch_menu(first_swatch));
    choose(swatch.get(), QStringLiteral("加入记录"));
    window.open_comparison();
    CardCompareWindow* compare = window.comparison();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !compare->reading(); }, 10000));
    const ComparedColour nearest = compare->comparison().nearest.front();
    const std::unique_ptr<QMenu> row(compare->create_row_menu(0));
    choose(row.get(), QStringLiteral("加入记录"));

    const record::ColourRecord& record = window.colour_record();
    ASSERT_EQ(record.size(), 2u);
    EXPECT_EQ(record::entry_name(record[0]), first.name);
    EXPECT_EQ(record[0].colour, first.fill);
    EXPECT_EQ(record[0].card, "中国传统颜色");
    EXPECT_EQ(record::entry_name(record[1]), nearest.colour.name);
    // Under the card it comes from, which need not be the active one.
    EXPECT_EQ(record[1].card, window.known_cards()[nearest.card].name.toStdString());
}

TEST_F(RecordWindowTest, ABatchListNamesItsColoursAndListsItsBadRows) {
    QFile file(folder.filePath(QStringLiteral("颜色列表.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF外墙,#C86432\r\n窗框,70,130,180\r\n什么也不是\r\n\r\nrgb(1 2 3)\r\n");
    file.close();
    fakes.file_dialog->answer = file.fileName();
    list();
    QTest::mouseClick(window.record_window()->batch_button(), Qt::LeftButton);
    ASSERT_EQ(list()->topLevelItemCount(), 3);
    EXPECT_EQ(cell(0, RecordWindow::own_name), QStringLiteral("外墙"));
    EXPECT_EQ(cell(1, RecordWindow::hex), QStringLiteral("#4682B4"));
    EXPECT_FALSE(cell(2, RecordWindow::de2000_name).isEmpty());
    EXPECT_EQ(cell(2, RecordWindow::card), QStringLiteral("中国传统颜色"));
    ASSERT_EQ(fakes.message_box->shown.size(), 1u);
    const QString summary = fakes.message_box->shown.front().text;
    EXPECT_TRUE(summary.startsWith(QStringLiteral("已命名 3 种颜色。"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(
        QStringLiteral("以下 1 行没有加入记录：\n第 3 行“什么也不是”：没有可识别的颜色")))
        << summary.toStdString();
    EXPECT_TRUE(window.colour_record().unsaved());

    // A list that cannot be read is told as a list, not as a card.
    const std::pair<QString, QString> unread[] = {
        {folder.filePath(QStringLiteral("没有.csv")),
         QStringLiteral("找不到颜色列表文件“没有.csv”")},
        {folder.path(), QStringLiteral("是一个文件夹，不是颜色列表")},
    };
    for (const auto& [path, says] : unread) {
        fakes.file_dialog->answer = path;
        QTest::mouseClick(window.record_window()->batch_button(), Qt::LeftButton);
        EXPECT_TRUE(fakes.message_box->shown.back().text.contains(says))
            << fakes.message_box->shown.back().text.toStdString();
    }
    fakes.message_box->shown.resize(1);

    // With no card chosen, the box says so and nothing is added.
    window.state().card.dir_case.reset();
    QTest::mouseClick(window.record_window()->batch_button(), Qt::LeftButton);
    EXPECT_EQ(list()->topLevelItemCount(), 3);
    ASSERT_EQ(fakes.message_box->shown.size(), 2u);
    EXPECT_EQ(fakes.message_box->shown.back().icon, testing::FakeMessageBox::Icon::warning);
}

TEST_F(RecordWindowTest, ACardOfAnotherLayoutIsToldAndConvertedOnRequest) {
    // A copy of its own: the conversion writes beside it.
    const QString original = folder.filePath(QStringLiteral("三列数字.xlsx"));
    ASSERT_TRUE(QFile::copy(testing::source_resource_base() +
                                QStringLiteral("/tests/fixtures/record/three_columns.xlsx"),
                            original));
    QFile file(original);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ASSERT_TRUE(testing::drop_files(window, {original}));

    // Declined: the box says what the sheet holds and offers the conversion.
    run_on({200, 100, 50});
    ASSERT_EQ(fakes.message_box->offers, (std::vector<QString>{QStringLiteral("转换为色卡…")}));
    const QString told = fakes.message_box->shown.back().text;
    EXPECT_TRUE(told.contains(
        QStringLiteral("A 列是颜色名称，B、C、D 列分别是 R、G、B 三个数字（共 3 种颜色）")))
        << told.toStdString();
    EXPECT_FALSE(told.contains(QStringLiteral("文本”格式")));  // not the advice of a name cell
    EXPECT_EQ(fakes.file_dialog->save_calls, 0);

    // Taken: saved where the user says, made the active card, and "确定" then names from it.
    fakes.message_box->take_offer = true;
    fakes.file_dialog->save_answer = folder.filePath(QStringLiteral("三列数字（色卡）.xlsx"));
    run_on({200, 100, 50});
    EXPECT_EQ(fakes.file_dialog->save_title, QStringLiteral("转换为色卡"));
    EXPECT_EQ(fakes.file_dialog->save_start,
              folder.filePath(QStringLiteral("三列数字（色卡）.xlsx")));
    EXPECT_EQ(window.state().card.dir_case,
              QDir::toNativeSeparators(fakes.file_dialog->save_answer).toStdString());
    const std::size_t boxes = fakes.message_box->shown.size();
    run_on({200, 100, 50});
    EXPECT_EQ(fakes.message_box->shown.size(), boxes);
    EXPECT_EQ(window.result_cell(Mode::rgb, 1)->result()->found.name, "外墙");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

}  // namespace
}  // namespace velquor::app
