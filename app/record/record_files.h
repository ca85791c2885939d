// Where the record leaves the program: "保存为色卡…" (an .xlsx card the program reads back),
// "导出…" (CSV, .gpl, .ase, text) and the question on closing with entries never saved. Each
// file's name is the user's, from the platform's save dialog, which asks before replacing one.
#pragma once

#include <functional>
#include <string>

#include <QString>

#include "app/platform/platform_services.h"
#include "record/colour_record.h"

class QWidget;

namespace velquor::app {

class RecordFiles {
  public:
    RecordFiles(record::ColourRecord& record, PlatformServices services);

    // Each true once the file is written; false when the user cancelled or the write failed
    // (the box "错误" said why).
    bool save_as_card(QWidget* parent);
    bool export_to(QWidget* parent);

    // Closing the program: with entries never saved, asks "取色记录尚未保存，是否保存？" once.
    // Whether the program may end.
    bool may_close(QWidget* parent);

    // Told of each card saved, by its path (UTF-8).
    std::function<void(const std::string& path)> card_saved;

  private:
    // The save dialog's answer with the extension of the chosen filter added where the name
    // has none; empty on cancel.
    QString ask_path(QWidget* parent, const QString& title, const QString& file_name,
                     const QString& filters, QString& filter, const QString& extension_of_filter);

    record::ColourRecord& record_;
    PlatformServices services_;
    QString folder_;  // where the last file was saved
};

// The question on closing.
inline constexpr char kUnsavedQuestion[] = "取色记录尚未保存，是否保存？";

}  // namespace velquor::app
