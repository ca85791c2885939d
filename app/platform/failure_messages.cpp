/*
 * Turns a caught failure into the Chinese text shown to the user. failure_message is the main way
 * in: an Error that reports another known table layout gets other_layout_message, other Errors get
 * the sentence message_for picks by fault code, and whatever is left gets a general text with
 * what(). list_failure_message rewords the file faults for a colour list and hands the rest to
 * failure_message, while card_read_failure_message first unwraps an exception_ptr. The sentences
 * are filled from FaultDetails, whose fields mean different things for different faults, so code
 * that raises a fault must set the fields its sentence reads.
 */
#include "app/platform/failure_messages.h"

#include <algorithm>
#include <string>
#include <string_view>

#include <QList>

#include "cards/sheet/sheet.h"
#include "cards/workbook.h"
#include "core/error.h"
#include "core/text/chinese_count.h"
#include "match/measures.h"

namespace velquor::app {
namespace {

// The length is passed explicitly because a string_view need not end in a null character.
QString utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString quoted(const QString& text) { return QStringLiteral("“") + text + QStringLiteral("”"); }

// The file's own name, cut short: the folders add little and can be long.
QString file_name(const FaultDetails& details) {
    // Both separators count, so "C:\cards\a.xlsx" and "/home/cards/a.xlsx" each give "a.xlsx". A
    // path without a separator is taken whole.
    const std::string_view path = details.path;
    const std::size_t slash = path.find_last_of("/\\");
    return quoted(
        utf8(quoted_value(slash == std::string_view::npos ? path : path.substr(slash + 1))));
}

// Rows are stored from 0 and shown from 1, so a stored 2 reads as 3. A missing row reads as row 1.
// The addition is done in 64 bits.
QString row_number(const FaultDetails& details) {
    return QString::number(std::uint64_t{details.row.value_or(0)} + 1);
}

// "第 3 行的单元格 C3".
QString row_and_cell(const FaultDetails& details) {
    QString text = QStringLiteral("第 ") + row_number(details) + QStringLiteral(" 行");
    // cell_reference takes the row as stored, counted from 0, so the 1 that row_number adds must
    // not be added here as well. Without a column the text names the row alone.
    if (details.column)
        text += QStringLiteral("的单元格 ") +
                utf8(cards::cell_reference(details.row.value_or(0), *details.column));
    return text;
}

// A text name in quotes, a number as it reads.
QString colour_name(const std::string& name, bool is_number) {
    // A number stands without quotes, so it gets spaces to keep it apart from the Chinese text
    // around it.
    return is_number ? QStringLiteral(" ") + utf8(name) + QStringLiteral(" ") : quoted(utf8(name));
}

QString content_text(const FaultDetails& details) {
    QString held;
    // The text goes into a sentence that says the cell is not text. A missing kind, or Text
    // itself, therefore gets the neutral wording for content that is not text.
    switch (details.content.value_or(CellKind::Text)) {
        case CellKind::Number:
            held = QStringLiteral("数字");
            break;
        case CellKind::Date:
            held = QStringLiteral("日期");
            break;
        case CellKind::Boolean:
            held = QStringLiteral("逻辑值");
            break;
        case CellKind::Error:
            held = QStringLiteral("错误值");
            break;
        case CellKind::Text:
            held = QStringLiteral("非文本的内容");
            break;
    }
    // The cell's own value follows when it is known, so a number cell holding 255 reads "数字 255".
    if (!details.value.empty()) held += QStringLiteral(" ") + utf8(details.value);
    return held;
}

// "无法打开图片“布料.jpg”：".
QString photo_prefix(const FaultDetails& details) {
    return QStringLiteral("无法打开图片") + file_name(details) + QStringLiteral("：");
}

// Pixels as a photo's size is said: "2400 万像素", "1 亿像素", "100 亿像素".
QString pixel_count(std::uint64_t pixels) {
    // From 100 million up the count is given in 亿 with at most four significant digits:
    // 123,456,789 reads "1.235 亿像素". Below that it is rounded to the nearest 万: 12,345,678 plus
    // 5,000, divided by 10,000, gives 1235.
    if (pixels >= 100'000'000)
        return QString::number(static_cast<double>(pixels) / 1e8, 'g', 4) +
               QStringLiteral(" 亿像素");
    return QString::number((pixels + 5'000) / 10'000) + QStringLiteral(" 万像素");
}

// Ends without a line break, because value_not_integer may add its hints straight after it.
const QString value_rule =
    QStringLiteral("颜色值须是三个整数，按 R,G,B 的顺序用英文逗号“,”隔开，例如 255,0,0。");
const QString name_rule =
    QStringLiteral("A 列的颜色名称必须是文本单元格：请把 A 列设为“文本”格式，再重新输入名称。");
const QString component_range = QStringLiteral("颜色值的每个分量一般在 0 到 255 之间。");

// A column title holds words ("RGB", "颜色值"); a mistyped value of the first row, such as one
// with full-width commas, holds none, and a hint about titles would only mislead there.
bool could_be_a_title(const QString& value) {
    // Whole code points are tested, so a rare Chinese character stored as two UTF-16 units still
    // counts as a letter. "255，0，0" has only digits and punctuation and gives false; one letter
    // anywhere gives true.
    const auto characters = value.toUcs4();
    return std::any_of(characters.begin(), characters.end(),
                       [](auto c) { return QChar::isLetter(static_cast<char32_t>(c)); });
}

// A value that is not three integers: what is wrong with it, and the likely cause where the
// value shows one.
QString value_not_integer(const FaultDetails& details) {
    // An empty cell is dealt with first, since the hints below look for signs in the value and
    // would find none.
    if (details.value.empty())
        return row_and_cell(details) +
               QStringLiteral(
                   " 没有颜色值。\n色卡中间不能有空行，每个颜色都要有值："
                   "请删除空行或补上颜色值。") +
               value_rule;
    QString text = row_and_cell(details) + QStringLiteral(" 的颜色值") +
                   quoted(utf8(details.value)) + QStringLiteral("无法读取：");
    // The piece is the part of the value that could not be read. It is empty for a gap between
    // commas, as in 255,,0, where there is nothing to quote.
    if (details.piece.empty())
        text += QStringLiteral("其中有空的部分（多了或少了逗号）。");
    else
        text += quoted(utf8(details.piece)) + QStringLiteral("不是整数。");
    text += QStringLiteral("\n") + value_rule;
    const QString value = utf8(details.value);
    // The hints do not exclude each other: a value with full-width commas and a wrong minus sign
    // gets both.
    if (value.contains(QStringLiteral("，")))
        text += QStringLiteral("值中用了中文逗号“，”，请改为英文逗号“,”。");
    // U+2212 is the mathematical minus sign and the other is the full-width hyphen. Both look like
    // a minus but are not the ASCII character the hint asks for.
    if (value.contains(QChar(0x2212)) || value.contains(QStringLiteral("－")))
        text += QStringLiteral("负号请用英文减号“-”。");
    // The row is compared as an optional, so a missing row does not equal 0 and gets no hint about
    // titles, although row_number would show it as row 1.
    if (details.row == 0u && could_be_a_title(value))
        text += QStringLiteral("色卡不能有标题行：如果第 1 行是列标题，请删除这一行。");
    return text;
}

// ".xlsx 或 .xls", from the table of card formats.
QString card_formats() { return QString::fromStdString(cards::format_names(" 或 ")); }

// An empty result means that there is no sentence for this fault, and failure_message relies on
// that. The switch has no default, which lets a compiler warn when a new Fault is added without a
// case.
QString message_for(const Error& error) {
    const FaultDetails& d = error.details();
    switch (error.fault()) {
        case Fault::unspecified:
            break;
        case Fault::no_card_chosen:
            return QStringLiteral(
                       "还没有选择色卡。\n请在“颜色标准”中选择一个色卡，或点“选择文件”选择一个 ") +
                   card_formats() + QStringLiteral(" 工作簿，再点“确定”。");
        case Fault::card_path_empty:
            return QStringLiteral(
                "没有选择色卡文件（文件对话框已取消）。\n请点“选择文件”重新选择，或在“颜色标准”"
                "中选择一个色卡。");
        case Fault::card_file_missing:
            return QStringLiteral("找不到色卡文件") + file_name(d) +
                   QStringLiteral("。\n文件可能已被移动、改名或删除：请重新选择色卡。");
        case Fault::card_file_is_folder:
            return file_name(d) + QStringLiteral("是一个文件夹，不是色卡文件。\n请选择一个 ") +
                   card_formats() + QStringLiteral(" 工作簿。");
        case Fault::card_file_unreadable:
            return QStringLiteral("无法打开色卡文件") + file_name(d) +
                   QStringLiteral("。\n请确认有读取它的权限、它没有被其他程序占用，再点“确定”。");
        case Fault::card_file_in_use:
            return QStringLiteral("无法打开色卡文件") + file_name(d) +
                   QStringLiteral(
                       "：它正被其他程序占用。\n请在打开它的程序（如 Excel、WPS）中关闭它，"
                       "再点“确定”。");
        case Fault::card_file_too_large:
            return QStringLiteral("色卡文件") + file_name(d) +
                   QStringLiteral(
                       "太大，不能作为色卡读取。\n色卡只需要 A 列的名称和最后一列"
                       "的颜色值：请删去其他内容后另存，再选择它。");
        case Fault::card_file_empty:
            return QStringLiteral("色卡文件") + file_name(d) +
                   QStringLiteral("是空的（0 字节），不是工作簿。\n请选择一个 ") + card_formats() +
                   QStringLiteral(" 工作簿。");
        case Fault::not_a_workbook:
            return QStringLiteral("色卡文件") + file_name(d) +
                   QStringLiteral("不是 Excel 工作簿。\n色卡必须是 ") + card_formats() +
                   QStringLiteral(
                       " 格式：请在 Excel 或 WPS 中打开它，另存为“Excel 工作簿 (*.xlsx)”，"
                       "再选择另存的文件。");
        case Fault::workbook_encrypted:
            return QStringLiteral("色卡工作簿") + file_name(d) +
                   QStringLiteral(
                       "设有密码保护，无法读取。\n请在 Excel 中取消密码后另存，"
                       "再选择它。");
        case Fault::workbook_damaged:
            return QStringLiteral("色卡工作簿") + file_name(d) +
                   QStringLiteral(
                       "已损坏，或含有无法读取的内容。\n请在 Excel 中打开它，"
                       "另存为新的 .xlsx 文件，再选择另存的文件。");
        case Fault::workbook_has_no_sheet:
            return QStringLiteral("色卡工作簿") + file_name(d) +
                   QStringLiteral(
                       "中没有工作表。\n色卡读取第一个工作表：请把颜色表放在第一个"
                       "工作表中。");
        case Fault::card_too_few_columns:
            return QStringLiteral(
                "色卡的第一个工作表不足两列，读不到颜色。\n只读取第一个工作表：A 列为颜色名称，"
                "最后一列为颜色值（如 255,0,0）。请确认颜色表在第一个工作表中，且不是空表。");
        // The kind and value come from content_text, so a date cell reads "是日期", followed by its
        // value if known.
        case Fault::cell_not_text:
            return row_and_cell(d) + QStringLiteral(" 是") + content_text(d) +
                   QStringLiteral(
                       "，不是文本。\n从 B 列起的单元格都必须是文本或空白：请把这些"
                       "列设为“文本”格式，再重新输入该单元格。");
        case Fault::value_not_integer:
            return value_not_integer(d);
        // Here the value is the whole cell text and the piece is the one component in it that is
        // too large.
        case Fault::component_out_of_range:
            return row_and_cell(d) + QStringLiteral(" 的颜色值") + quoted(utf8(d.value)) +
                   QStringLiteral("中，") + quoted(utf8(d.piece)) +
                   QStringLiteral("太大，超出了能计算的范围。\n") + component_range;
        case Fault::colour_not_three_components:
            return QStringLiteral("颜色") + colour_name(d.name, d.name_is_number) +
                   QStringLiteral("的值 ") + utf8(d.value) + QStringLiteral(" 有 ") +
                   QString::number(d.count) + QStringLiteral(" 个分量，不是 3 个。\n") + value_rule;
        case Fault::colour_without_distance:
            return QStringLiteral("颜色") + colour_name(d.name, d.name_is_number) +
                   QStringLiteral("的值 ") + utf8(d.value) +
                   QStringLiteral(" 超出范围，无法计算 RGB 距离。\n") + component_range +
                   QStringLiteral("请改正这个值。");
        // By the usual formula HSV saturation is divided by the largest component. For 0,-5,0 that
        // is 0, while the spread between the components is 5, so it cannot pass for plain black.
        case Fault::colour_without_hue:
            return QStringLiteral("颜色") + colour_name(d.name, d.name_is_number) +
                   QStringLiteral("的值 ") + utf8(d.value) +
                   QStringLiteral(" 无法换算成 HSV（最大的分量是 0，另有负数）。\n") +
                   component_range + QStringLiteral("请改正这个值。");
        case Fault::name_not_text:
            return QStringLiteral("颜色名称 ") + utf8(d.name) +
                   QStringLiteral(" 是数字，不是文本，无法显示。\n") + name_rule;
        // Each name has its own flag, so a text name in quotes can stand beside a bare number in
        // one sentence.
        case Fault::names_unordered:
            return QStringLiteral("颜色") + colour_name(d.name, d.name_is_number) +
                   QStringLiteral("和") + colour_name(d.other_name, d.other_name_is_number) +
                   QStringLiteral("与所选颜色的距离相同，但它们的名称无法排序（名称是数字）。\n") +
                   name_rule;
        case Fault::too_few_colours:
            // Both the number in words and the one in digits come from constants, so the text
            // follows a change in the number of cells. The arg call belongs to the last literal
            // only, not to the whole sum.
            return QStringLiteral("色卡中只有 ") + QString::number(d.count) +
                   QStringLiteral(" 种不同的颜色，填不满") +
                   utf8(chinese_count(static_cast<int>(kResultCellCount))) +
                   QStringLiteral(
                       "个结果格。\n色卡至少需要 %1 种不同的颜色（值相同的颜色只算一种）。")
                       .arg(kSlots);
        case Fault::screen_not_captured:
            return QStringLiteral("无法截取屏幕，取色没有完成。\n请再试一次。");
        case Fault::portal_missing:
            return QStringLiteral(
                "无法截取屏幕：找不到桌面门户（xdg-desktop-portal），取色没有完成。\n请安装 "
                "xdg-desktop-portal 和与桌面相配的门户（如 xdg-desktop-portal-gnome、"
                "xdg-desktop-portal-kde 或 xdg-desktop-portal-wlr）后再试一次。");
        case Fault::portal_refused:
            return QStringLiteral(
                "无法截取屏幕：桌面门户拒绝了截屏请求，取色没有完成。\n如果桌面询问是否允许"
                "截屏，请选择允许，然后再试一次。");
        case Fault::portal_failed:
            return QStringLiteral(
                "无法截取屏幕：桌面门户没有完成截屏，取色没有完成。\n请再试一次。");
        case Fault::capture_not_written:
            return QStringLiteral(
                "无法把屏幕截图保存到临时文件夹，取色没有完成。\n请确认临时文件夹存在、"
                "可以写入，并且磁盘没有满。");
        case Fault::capture_not_read:
            return QStringLiteral("无法读取屏幕截图，取色没有完成。\n请再试一次。");
        case Fault::capture_not_deleted:
            // The file's name alone would not let the user find and delete it, so the full path is
            // added at the end.
            return QStringLiteral("取色已完成，但无法删除临时截图文件") + file_name(d) +
                   QStringLiteral("。\n可以手动删除它：") + utf8(d.path);
        case Fault::photo_unreadable:
            return photo_prefix(d) +
                   QStringLiteral("无法读取这个文件。\n请确认文件存在，并且可以读取。");
        case Fault::photo_not_an_image:
            // For this fault the piece holds the list of image types that can be opened, not a
            // part of some value.
            return photo_prefix(d) +
                   QStringLiteral("这个文件不是可以识别的图片。\n可以打开的图片类型：") +
                   utf8(d.piece) + QStringLiteral("。");
        case Fault::photo_too_large:
            // The value is the photo's size as ready-made text, while count and limit are raw
            // pixel numbers that pixel_count rounds for reading.
            return photo_prefix(d) + QStringLiteral("图片有 ") + utf8(d.value) +
                   QStringLiteral(" 像素（") + pixel_count(d.count) +
                   QStringLiteral("），超过了可以打开的 ") + pixel_count(d.limit) +
                   QStringLiteral("。\n请先用看图或修图软件把图片缩小，或截取其中的一部分。");
        case Fault::photo_damaged:
            // The decoder's own reason is added in brackets only when there is one. The
            // parentheses around the conditional are needed, because + binds more tightly than ?:
            // does.
            return photo_prefix(d) +
                   QStringLiteral(
                       "图片文件不完整或已损坏，无法显示。\n请确认文件已完整下载或复制。") +
                   (d.value.empty() ? QString()
                                    : QStringLiteral("（") + utf8(d.value) + QStringLiteral("）"));
        case Fault::guide_missing:
            return QStringLiteral("找不到使用说明文件") + file_name(d) +
                   QStringLiteral(
                       "。\n它应在程序旁边（Linux 上在 /usr/share/doc/velquor 中）：请重新安装 "
                       "Velquor。“说明”按钮打开的简要说明仍可查看。");
        case Fault::guide_not_opened:
            // The full path is shown so that the user can open the file by hand.
            return QStringLiteral(
                       "无法打开浏览器来显示使用说明。\n请确认系统设置了默认浏览器，或用浏览器直接"
                       "打开这个文件：") +
                   utf8(d.path);
        case Fault::file_not_written:
            return QStringLiteral("无法保存文件") + file_name(d) +
                   QStringLiteral(
                       "。\n请确认文件夹存在、可以写入，磁盘没有满，文件没有被其他程序"
                       "占用，再保存一次。\n详细信息：") +
                   utf8(d.value) + QStringLiteral("\n位置：") + utf8(d.path);
    }
    // Reached for an unspecified fault, or for a value outside the enumeration.
    return {};
}

}  // namespace

QString failure_title() { return QStringLiteral("错误"); }

// Any layout other than three_columns is described as a column of #RRGGBB values, so callers must
// first rule out none, as failure_message does.
QString other_layout_message(const FaultDetails& d) {
    const auto column = [](std::uint32_t c) {
        // Row 0 is written as the single digit 1, so dropping one character leaves the column
        // letters: "AB1" gives "AB". utf8 copies the text before the local string goes.
        const std::string reference = cards::cell_reference(0, c);
        return utf8(std::string_view(reference).substr(0, reference.size() - 1));
    };
    // layout_column is the first of three neighbouring columns: if it is D, the text names D, E
    // and F for R, G and B.
    const QString how = d.other_layout == OtherLayout::three_columns
                            ? QStringLiteral("A 列是颜色名称，%1、%2、%3 列分别是 R、G、B 三个数字")
                                  .arg(column(d.layout_column), column(d.layout_column + 1),
                                       column(d.layout_column + 2))
                            : QStringLiteral("A 列是颜色名称，%1 列是“#RRGGBB”形式的色值")
                                  .arg(column(d.layout_column));
    // The file name is joined on outside the arg calls, so a name that happens to contain "%1" is
    // left as it is.
    return QStringLiteral("工作簿") + file_name(d) + QStringLiteral("是另一种常见的颜色表：") +
           how + QStringLiteral("（共 %1 种颜色）。\n").arg(d.layout_colours) +
           QStringLiteral(
               "本程序的色卡要求 A 列是名称、最后一列是文本形式的“R,G,B”（例如 255,0,0），所以不能"
               "直接使用它；修改单元格格式也没有用。\n单击“转换为色卡…”，可以把它另存为一张本程序格"
               "式"
               "的新色卡并立即使用；原文件不会改变。");
}

QString failure_message(const std::exception& failure) {
    if (const auto* error = dynamic_cast<const Error*>(&failure)) {
        // Tested before the fault code: a workbook in a known other layout can be converted, and
        // the sentence for the bare fault would only tell the user to correct cells.
        if (error->details().other_layout != OtherLayout::none)
            return other_layout_message(error->details());
        const QString text = message_for(*error);
        // An empty text falls through to the general message below, so an Error without a sentence
        // still shows its what().
        if (!text.isEmpty()) return text;
    }
    return QStringLiteral("操作没有完成：出现了意外的错误。\n详细信息：") +
           QString::fromUtf8(failure.what());
}

// Reading a colour list can raise the same faults as reading a card, but their usual sentences
// speak of a 色卡. Only the file and workbook faults are reworded here.
QString list_failure_message(const std::exception& failure) {
    const auto* error = dynamic_cast<const Error*>(&failure);
    if (error == nullptr) return failure_message(failure);
    const FaultDetails& d = error->details();
    switch (error->fault()) {
        case Fault::card_file_missing:
            return QStringLiteral("找不到颜色列表文件") + file_name(d) +
                   QStringLiteral("。\n文件可能已被移动、改名或删除：请重新选择。");
        case Fault::card_file_is_folder:
            return file_name(d) + QStringLiteral("是一个文件夹，不是颜色列表。");
        // Both faults share one sentence, which therefore names both causes, a missing permission
        // and another program holding the file.
        case Fault::card_file_unreadable:
        case Fault::card_file_in_use:
            return QStringLiteral("无法读取颜色列表文件") + file_name(d) +
                   QStringLiteral(
                       "：没有读取它的权限，或它正被其他程序占用。\n请关闭占用它的程序后"
                       "再试。");
        case Fault::card_file_too_large:
            // The 1 GB is fixed text and is not taken from the details, so it must be kept in step
            // with the limit that raises this fault.
            return QStringLiteral("颜色列表文件") + file_name(d) +
                   QStringLiteral("太大（超过 1 GB），没有读取。\n请把列表分成几个较小的文件。");
        case Fault::card_file_empty:
            return QStringLiteral("颜色列表文件") + file_name(d) + QStringLiteral("是空的。");
        case Fault::workbook_encrypted:
        case Fault::workbook_damaged:
        case Fault::workbook_has_no_sheet:
            return QStringLiteral("颜色列表") + file_name(d) +
                   QStringLiteral(
                       "是一个无法读取的工作簿（已损坏、加了密码、没有工作表，或超出了程序的读取限"
                       "制）。"
                       "\n请在电子表格程序中打开它，另存为 .xlsx 或 CSV 后再试。");
        // Other faults, including those about single cells, keep the wording used for cards. A
        // known other layout is also recognised only on this path, inside failure_message.
        default:
            return failure_message(failure);
    }
}

QString card_read_failure_message(const std::exception_ptr& failure) {
    try {
        // Rethrowing is the only way to look inside an exception_ptr. The pointer must not be
        // null, since rethrowing a null one is undefined.
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return failure_message(e);
    } catch (...) {
        // Something thrown that is not a std::exception has no what() to show, so only the bare
        // fact is told.
        return QStringLiteral("色卡读取失败。");
    }
}

}  // namespace velquor::app
