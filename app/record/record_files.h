// Where the record leaves the program: "保存为色卡…" (an .xlsx card the program reads back),
// "导出…" (CSV, .gpl, .ase, text) and the question on closing with entries never saved. Each
// file's name is the user's, from the platform's save dialog, which asks before replacing one.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QString>

#include "app/platform/platform_services.h"
#include "cards/active_card.h"
#include "record/batch_naming.h"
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

    // "批量命名…": a list chosen in the file dialog, each colour named on the active card as an
    // entry, with a progress bar and a cancel button once it takes longer than 300 ms; then a
    // box with how many were named and every row that holds no colour (the first of them by
    // row number and why, the rest counted). Whether entries were added.
    bool name_list(QWidget* parent);
    // The active card and its name as the selector shows it, for name_list.
    std::function<cards::ActiveCard()> active_card;
    std::function<QString()> active_card_name;

    // "转换为色卡…": the workbook at `path` (UTF-8), of another common layout, written as a new
    // card under a name the user chooses (the original's with "（色卡）" offered, in its
    // folder); the new card's path, or nothing when cancelled or failed (the box said why).
    std::optional<std::string> convert_to_card(QWidget* parent, const std::string& path);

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
    // Whether `path`, a name the save dialog did not see (its extension added here), may be
    // written: it is new, or the user says to replace it.
    bool may_replace(QWidget* parent, const QString& path);

    record::ColourRecord& record_;
    PlatformServices services_;
    QString folder_;  // where the last file was saved
};

// What the box after "批量命名" says: how many were named, why rows were passed over.
QString batch_summary(const record::BatchOutcome& outcome);

// The question on closing.
inline constexpr char kUnsavedQuestion[] = "取色记录尚未保存，是否保存？";

}  // namespace velquor::app
