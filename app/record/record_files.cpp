#include "app/record/record_files.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "app/platform/failure_box.h"
#include "core/failure_report.h"
#include "record/card_of_record.h"
#include "record/export_formats.h"
#include "record/saved_file.h"
#include "record/xlsx/xlsx_card_writer.h"

namespace velquor::app {
namespace {

QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString filter_of(std::string_view label, std::string_view extension) {
    return utf8(label) + QStringLiteral(" (*.") + utf8(extension) + QStringLiteral(")");
}

const QString kRecordName = QStringLiteral("取色记录");

}  // namespace

RecordFiles::RecordFiles(record::ColourRecord& record, PlatformServices services)
    : record_(record), services_(std::move(services)) {}

QString RecordFiles::ask_path(QWidget* parent, const QString& title, const QString& file_name,
                              const QString& filters, QString& filter,
                              const QString& extension_of_filter) {
    if (folder_.isEmpty())
        folder_ = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = services_.file_dialog->save_file_name(
        parent, title, QDir(folder_).filePath(file_name), filters, filter);
    if (path.isEmpty()) return {};
    // A name typed without the extension gets the chosen format's: the dialog may not add it.
    if (QFileInfo(path).suffix().compare(extension_of_filter, Qt::CaseInsensitive) != 0)
        path += QLatin1Char('.') + extension_of_filter;
    folder_ = QFileInfo(path).absolutePath();
    return path;
}

bool RecordFiles::save_as_card(QWidget* parent) {
    bool saved = false;
    run_handler(
        "save_record_as_card",
        [&] {
            QString filter = filter_of("Excel 工作簿", "xlsx");
            const QString path = ask_path(parent, QStringLiteral("保存为色卡"),
                                          kRecordName + QStringLiteral(".xlsx"), filter, filter,
                                          QStringLiteral("xlsx"));
            if (path.isEmpty()) return;
            const std::string utf8_path = QDir::toNativeSeparators(path).toStdString();
            record::write_card_xlsx(utf8_path, record::card_of_record(record_.entries()));
            record_.mark_saved();
            saved = true;
            if (card_saved) card_saved(utf8_path);
        },
        failure_box(parent, *services_.message_box));
    return saved;
}

bool RecordFiles::export_to(QWidget* parent) {
    bool saved = false;
    run_handler(
        "export_record",
        [&] {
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
            for (qsizetype i = 0; i < filters.size(); ++i)
                if (filters[i] == filter)
                    chosen = &record::kExportFormats[static_cast<std::size_t>(i)];
            const QString suffix = QFileInfo(path).suffix();
            bool named_by_suffix = false;
            for (const record::ExportFormatInfo& format : record::kExportFormats)
                if (suffix.compare(utf8(format.extension), Qt::CaseInsensitive) == 0) {
                    chosen = &format;
                    named_by_suffix = true;
                }
            if (!named_by_suffix) path += QLatin1Char('.') + utf8(chosen->extension);
            folder_ = QFileInfo(path).absolutePath();
            record::save_file(
                QDir::toNativeSeparators(path).toStdString(),
                record::export_file(chosen->format, record_.entries(), kRecordName.toStdString()));
            record_.mark_saved();
            saved = true;
        },
        failure_box(parent, *services_.message_box));
    return saved;
}

bool RecordFiles::may_close(QWidget* parent) {
    if (!record_.unsaved()) return true;
    switch (services_.message_box->ask_to_save(parent, kRecordName,
                                               QString::fromUtf8(kUnsavedQuestion))) {
        case MessageBoxService::SaveAnswer::save:
            return save_as_card(parent);
        case MessageBoxService::SaveAnswer::discard:
            return true;
        case MessageBoxService::SaveAnswer::cancel:
            return false;
    }
    return false;
}

}  // namespace velquor::app
