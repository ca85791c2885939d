/*
 * Takes the colour record out to disk and brings lists of colours into it, with the user choosing
 * each file in a platform dialog. The public operations that touch files run their work inside
 * run_handler, paired with a function that shows the failure, and report success through a local
 * variable set only once the work is done. They share the record, whose unsaved state decides
 * whether closing asks a question, and folder_, which carries the last folder used from one dialog
 * to the next. Writing comes before mark_saved, so a failed write leaves the record unsaved.
 */
#include "app/record/record_files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStandardPaths>

#include "app/platform/failure_box.h"
#include "app/platform/failure_messages.h"
#include "cards/card_loader.h"
#include "core/failure_report.h"
#include "record/card_of_record.h"
#include "record/export_formats.h"
#include "record/layout_conversion.h"
#include "record/saved_file.h"
#include "record/xlsx/xlsx_card_writer.h"

namespace velquor::app {
namespace {

// The length is passed on because a string_view need not end in a null character.
QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Builds one entry of a file dialog's filter list: the label "Excel 工作簿" with the extension "xlsx"
// gives "Excel 工作簿 (*.xlsx)". export_to later compares whole strings of this form to find the
// chosen format.
QString filter_of(std::string_view label, std::string_view extension) {
    return utf8(label) + QStringLiteral(" (*.") + utf8(extension) + QStringLiteral(")");
}

// Serves as the suggested file name, as the name handed to export_file and as the name in the
// question on closing.
const QString kRecordName = QStringLiteral("取色记录");

}  // namespace

// The record is held by reference, so it must outlive this object.
RecordFiles::RecordFiles(record::ColourRecord& record, PlatformServices services)
    : record_(record), services_(std::move(services)) {}

// `filter` goes to the dialog by reference, while the extension to enforce is fixed by the caller.
// This suits a dialog with a single format; export_to, where the extension depends on the answer,
// does the same steps itself.
QString RecordFiles::ask_path(QWidget* parent, const QString& title, const QString& file_name,
                              const QString& filters, QString& filter,
                              const QString& extension_of_filter) {
    // Until a file has been chosen there is no folder to return to, so the first dialog starts in
    // the user's documents.
    if (folder_.isEmpty())
        folder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = services_.file_dialog->save_file_name(
        parent, title, QDir(folder_).filePath(file_name), filters, filter);
    if (path.isEmpty()) return {};
    // A name typed without the extension gets the chosen format's: the dialog may not add it.
    if (QFileInfo(path).suffix().compare(extension_of_filter, Qt::CaseInsensitive) != 0) {
        // Only the last suffix counts: with "xlsx" expected, "blue" becomes "blue.xlsx" and
        // "blue.v2" becomes "blue.v2.xlsx", while "blue.XLSX" is left alone.
        path += QLatin1Char('.') + extension_of_filter;
        if (!may_replace(parent, path)) return {};
    }
    // Remembered only when the path is final; a cancelled dialog or a refused replacement leaves
    // the earlier folder in place.
    folder_ = QFileInfo(path).absolutePath();
    return path;
}

bool RecordFiles::may_replace(QWidget* parent, const QString& path) {
    // The dialog asked about the name as typed; with the extension added it is another file.
    if (!QFileInfo::exists(path)) return true;
    // The user's answer is the result, so a refusal makes the caller stop before anything is
    // written.
    return services_.message_box->warning_with_offer(
        parent, QStringLiteral("确认替换"),
        QStringLiteral("“%1”已经存在。\n要替换它吗？").arg(QFileInfo(path).fileName()),
        QStringLiteral("替换"));
}

bool RecordFiles::save_as_card(QWidget* parent) {
    // Set inside the handler and returned after it, so cancelling or a failed write both end as
    // false.
    bool saved = false;
    run_handler(
        "save_record_as_card",
        [&] {
            QString filter = filter_of("Excel 工作簿", "xlsx");
            const QString path = ask_path(parent, QStringLiteral("保存为色卡"),
                                          kRecordName + QStringLiteral(".xlsx"), filter, filter,
                                          QStringLiteral("xlsx"));
            if (path.isEmpty()) return;
            // The native, UTF-8 form of the path is used both for writing and for telling
            // card_saved.
            const std::string utf8_path = QDir::toNativeSeparators(path).toStdString();
            record::write_card_xlsx(utf8_path, record::card_of_record(record_.entries()));
            // Must follow the write: if write_card_xlsx throws, this is not reached and may_close
            // still asks about the entries.
            record_.mark_saved();
            saved = true;
            // The callback is optional, and calling an empty std::function would throw. By now the
            // card is written and `saved` is set.
            if (card_saved) card_saved(utf8_path);
        },
        failure_box(parent, *services_.message_box));
    return saved;
}

// Offers every format of kExportFormats in one dialog, then settles the format from the filter and
// the typed name before it writes.
bool RecordFiles::export_to(QWidget* parent) {
    bool saved = false;
    run_handler(
        "export_record",
        [&] {
            // Filled in the order of kExportFormats, so that an index into this list is also an
            // index into the formats.
            QStringList filters;
            for (const record::ExportFormatInfo& format : record::kExportFormats)
                filters << filter_of(format.dialog_label, format.extension);
            QString filter = filters.front();
            QString path = services_.file_dialog->save_file_name(
                parent, QStringLiteral("导出取色记录"),
                QDir(folder_.isEmpty()
                         ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                         : folder_)
                    .filePath(kRecordName + QStringLiteral(".csv")),
                filters.join(QStringLiteral(";;")), filter);
            if (path.isEmpty()) return;
            // The format is the chosen filter's, or the one the typed extension names.
            const record::ExportFormatInfo* chosen = &record::kExportFormats.front();
            // The dialog hands back the filter as text, so its position is found by comparing
            // strings. If none matches, the first format stays chosen.
            for (qsizetype i = 0; i < filters.size(); ++i)
                if (filters[i] == filter)
                    chosen = &record::kExportFormats[static_cast<std::size_t>(i)];
            // A known extension typed by the user outranks the filter: "sea.gpl" is written as
            // .gpl even with the CSV filter chosen. An unknown one does not count, so "sea.v2"
            // under the CSV filter becomes "sea.v2.csv".
            const QString suffix = QFileInfo(path).suffix();
            bool named_by_suffix = false;
            for (const record::ExportFormatInfo& format : record::kExportFormats)
                if (suffix.compare(utf8(format.extension), Qt::CaseInsensitive) == 0) {
                    chosen = &format;
                    named_by_suffix = true;
                }
            if (!named_by_suffix) {
                path += QLatin1Char('.') + utf8(chosen->extension);
                if (!may_replace(parent, path)) return;
            }
            folder_ = QFileInfo(path).absolutePath();
            record::save_file(
                QDir::toNativeSeparators(path).toStdString(),
                record::export_file(chosen->format, record_.entries(), kRecordName.toStdString()));
            // An export in any of the formats counts as saving, so closing afterwards asks nothing
            // until the record is unsaved again.
            record_.mark_saved();
            saved = true;
        },
        failure_box(parent, *services_.message_box));
    return saved;
}

QString batch_summary(const record::BatchOutcome& outcome) {
    // The count is of entries made, not of rows read; rows that gave none are told below.
    QString text = QStringLiteral("已命名 %1 种颜色。").arg(outcome.entries.size());
    if (outcome.cut_off)
        text += QStringLiteral("\n列表中的颜色超过 %1 种：只命名了前 %1 种，其余没有读取。")
                    .arg(record::kMaxBatchColours);
    if (outcome.bad_count > 0) {
        text += QStringLiteral("\n\n以下 %1 行没有加入记录：").arg(outcome.bad_count);
        // A box holds a screenful; the rest are counted.
        constexpr std::size_t kShown = 20;
        // Bounded by the rows held as well as by kShown. With 25 bad rows, 20 are listed and the
        // line after the loop reports the other 5.
        for (std::size_t i = 0; i < outcome.bad_rows.size() && i < kShown; ++i) {
            const record::ListRow& row = outcome.bad_rows[i];
            text += QStringLiteral("\n第 %1 行").arg(row.row);
            // The row's own text is appended, not passed through arg() with the rest, so a "%1"
            // within the user's list stays as it was typed.
            if (!row.text.empty())
                text += QStringLiteral("“") + utf8(row.text) + QStringLiteral("”");
            switch (row.problem) {
                case record::RowProblem::too_long:
                    // The limit is kept in bytes and shown in whole kilobytes.
                    text += QStringLiteral("：这一行太长（超过 %1 KB），不是颜色")
                                .arg(record::kMaxLineBytes / 1024);
                    break;
                case record::RowProblem::not_named:
                    text += QStringLiteral("：色卡无法为这个颜色命名（详细信息：") +
                            utf8(row.detail) + QStringLiteral("）");
                    break;
                default:
                    text += QStringLiteral("：没有可识别的颜色");
            }
        }
        if (outcome.bad_count > kShown)
            text += QStringLiteral("\n……另有 %1 行").arg(outcome.bad_count - kShown);
        // The hint on how to write a colour appears only when at least one row was passed over.
        text += QStringLiteral(
            "\n\n颜色可以写成 #C86432、200,100,50 或 rgb(200 100 "
            "50)，每行一个；名称可以写在同一行的"
            "另一列。");
    }
    return text;
}

// Runs in order: choose the list, load the active card, name the rows under a progress dialog,
// append the entries, then show the summary. Nothing reaches the record before the whole list has
// been gone through.
bool RecordFiles::name_list(QWidget* parent) {
    bool added = false;
    bool list_failed = false;
    run_handler(
        "name_list",
        [&] {
            const QString path = services_.file_dialog->open_file_name(
                parent, folder_,
                QStringLiteral("颜色列表 (*.xlsx *.xls *.csv *.txt);;所有文件 (*)"));
            if (path.isEmpty()) return;
            // Shared with the save dialogs, so a later save or export starts beside the list.
            folder_ = QFileInfo(path).absolutePath();
            // Loaded outside the try block below, so a CardError from the card itself leaves
            // list_failed false and is told as an ordinary failure. Without an active_card
            // callback, load_card gets no folder.
            const ColourIndex card =
                cards::load_card(active_card ? active_card().dir_case : std::nullopt);
            const record::BatchNamer namer(
                card, active_card_name ? active_card_name().toStdString() : std::string());
            // The bar counts thousandths: a `done` of 0.25 sets it to 250.
            QProgressDialog progress(QStringLiteral("正在批量命名……"), QStringLiteral("取消"), 0,
                                     1000, parent);
            progress.setWindowTitle(QStringLiteral("批量命名"));
            progress.setWindowModality(Qt::WindowModal);
            progress.setMinimumDuration(300);
            // Otherwise the dialog would reset itself on reaching 1000, before close() is called
            // below.
            progress.setAutoReset(false);
            // Setting the minimum starts the dialog's clock, from which it judges whether the work
            // is long enough to show it.
            progress.setValue(0);
            record::BatchOutcome outcome;
            try {
                outcome =
                    record::name_list_file(QDir::toNativeSeparators(path).toStdString(), namer,
                                           QDateTime::currentDateTime()
                                               .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                               .toStdString(),
                                           [&](double done) {
                                               // For a modal progress dialog setValue also
                                               // processes events, which is how a click on cancel
                                               // gets through while the naming runs. The return
                                               // value tells the naming whether to go on.
                                               progress.setValue(static_cast<int>(done * 1000));
                                               return !progress.wasCanceled();
                                           });
            } catch (const cards::CardError&) {
                list_failed = true;  // the list's file, not the card: told as the list's
                throw;
            }
            progress.close();
            // Cancelling drops the colours named so far: no entry is added and no summary appears.
            if (outcome.cancelled) return;
            record_.append(outcome.entries);
            // The summary is shown even when no row held a colour, but then the result is false
            // and the caller need not refresh.
            added = !outcome.entries.empty();
            services_.message_box->information(parent, QStringLiteral("批量命名"),
                                               batch_summary(outcome));
        },
        [&](const std::exception& failure) {
            // Both kinds of failure arrive here; the flag set before the rethrow picks the wording
            // for the list's file.
            services_.message_box->warning(
                parent, failure_title(),
                list_failed ? list_failure_message(failure) : failure_message(failure));
        });
    return added;
}

// Leaves the record and folder_ untouched: the dialog starts from the workbook's own folder, and
// the result is the path written.
std::optional<std::string> RecordFiles::convert_to_card(QWidget* parent, const std::string& path) {
    std::optional<std::string> written;
    run_handler(
        "convert_to_card",
        [&] {
            const QFileInfo original(QString::fromStdString(path));
            QString filter = filter_of("Excel 工作簿", "xlsx");
            // completeBaseName drops only the last suffix, so "sea.v2.xls" offers
            // "sea.v2（色卡）.xlsx".
            const QString start = original.dir().filePath(original.completeBaseName() +
                                                          QStringLiteral("（色卡）.xlsx"));
            QString chosen = services_.file_dialog->save_file_name(
                parent, QStringLiteral("转换为色卡"), start, filter, filter);
            if (chosen.isEmpty()) return;
            if (QFileInfo(chosen).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) !=
                0) {
                chosen += QStringLiteral(".xlsx");
                if (!may_replace(parent, chosen)) return;
            }
            const std::string target = QDir::toNativeSeparators(chosen).toStdString();
            // The original is never written: a name that is its own is refused.
            if (QFileInfo(chosen) == original) {
                // Compared after the extension was added, so typing "sea" beside an original
                // "sea.xlsx" is caught too, even if the user agreed to replace it. The throw comes
                // before any writing.
                FaultDetails details;
                details.path = target;
                details.value = "the converted card would replace the workbook it comes from";
                throw Error(Fault::file_not_written,
                            "cannot write \"" + target + "\": " + details.value, details);
            }
            record::write_card_xlsx(target, record::converted_card(path));
            // Set after the write, so a failure in reading or writing returns nothing.
            written = target;
        },
        failure_box(parent, *services_.message_box));
    return written;
}

// Nothing unsaved means no question and true at once.
bool RecordFiles::may_close(QWidget* parent) {
    if (!record_.unsaved()) return true;
    switch (services_.message_box->ask_to_save(parent, kRecordName,
                                               QString::fromUtf8(kUnsavedQuestion))) {
        case MessageBoxService::SaveAnswer::save:
            // Choosing to save is not enough to close: if the save dialog is cancelled or the
            // write fails, this is false and the program stays open.
            return save_as_card(parent);
        case MessageBoxService::SaveAnswer::discard:
            return true;
        case MessageBoxService::SaveAnswer::cancel:
            return false;
    }
    return false;
}

}  // namespace velquor::app
