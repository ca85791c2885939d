// The text of the instructions page, top to bottom. The build-time picture tool draws it into
// bin/instruc_p.png, which the instructions window shows; the window can hand the same text to
// a screen reader, which cannot read a picture.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/chinese_count.h"
#include "match/measures.h"

namespace velquor::instructions {

enum class BlockKind {
    title,
    text,
    heading,             // starts a section, whose steps count from 1
    step,                // a numbered step of the section
    card_sheet_figure,   // a small worksheet: names in column A, "R,G,B" in the last column
    result_rows_text,    // what the result rows show, one line for each row (rows_text)
    result_rows_figure,  // the rows of result cells, the nearest at the left
};

struct Block {
    BlockKind kind;
    std::string_view text;  // UTF-8; empty for a figure
    int number = 0;         // a step's number
};

inline constexpr Block kPage[] = {
    {BlockKind::title, "Velquor 使用说明"},
    {BlockKind::text, "给出一个颜色和一张色卡，按“确定”，即可找到色卡中与它最相近的标准颜色名称。"},

    {BlockKind::heading, "一、给出颜色（三种方式）"},
    {BlockKind::step, "在 R、G、B 三个框中输入数值（0～255），颜色块随输入变化。", 1},
    {BlockKind::step, "单击 R、G、B 右边的颜色块，在“颜色选择器”中选色。", 2},
    {BlockKind::step,
     "单击吸管按钮，窗口暂时隐去，再单击屏幕上任意一点，即取该点的颜色；按 Esc 键取消取色。", 3},
    {BlockKind::text,
     "取色时鼠标旁的放大镜显示周围的像素和色卡中最接近的颜色；方向键把瞄准点移动一个像素"
     "（Shift 加方向键移动十个），滚轮放大或缩小。"},

    {BlockKind::heading, "二、选择色卡（三种方式）"},
    {BlockKind::step,
     "单击“颜色标准”右边的下拉框，选择内置色卡（中国传统颜色、中国建筑色卡、日本传统颜色）。", 1},
    {BlockKind::step, "单击“选择文件”，选取一个 .xlsx 或 .xls 工作簿。", 2},
    {BlockKind::step, "把 .xlsx 或 .xls 工作簿文件拖到主窗口上。", 3},

    {BlockKind::heading, "三、色卡格式"},
    {BlockKind::text,
     "只读第一个工作表：A 列是颜色名称，最后一个使用的列是该颜色的“R,G,B”，"
     "三个数值用英文逗号隔开。"},
    {BlockKind::card_sheet_figure, ""},
    {BlockKind::text, "最容易出错的两点："},
    {BlockKind::step, "不要标题行：第一行就是第一种颜色。", 1},
    {BlockKind::step,
     "颜色值要以文本写成“R,G,B”（如 255,76,0）：先把该列设为“文本”格式再输入，"
     "否则表格软件会把它变成数字或日期。",
     2},

    {BlockKind::heading, "四、查看结果"},
    {BlockKind::result_rows_text, ""},
    {BlockKind::result_rows_figure, ""},
    {BlockKind::text,
     "三行下面的一行字说明色卡中有没有相近的颜色（ΔE 小于 5 为相近），别的色卡更近时也会写出；"
     "单击这行字可在所有色卡中比较。"},
    {BlockKind::text, "颜色或色卡改变后，结果格变淡，表示已过期；再按“确定”即更新。"},
    {BlockKind::text, "色卡来源为网络流传版本，请注意核查。"},

    {BlockKind::heading, "五、复制与粘贴"},
    {BlockKind::step,
     "右键单击结果格（或按 Tab 选中后按菜单键），可复制名称、RGB 值、色值（#RRGGBB）或全部；"
     "双击结果格复制名称，Ctrl+C 复制全部。",
     1},
    {BlockKind::step, "右键单击颜色块可复制当前颜色；选中颜色块后按 Ctrl+C，复制 #RRGGBB。", 2},
    {BlockKind::step,
     "在 R、G、B 任一框中按 Ctrl+V，可一次粘贴整个颜色，如 #4682B4 或 70,130,180。", 3},
    {BlockKind::text, "每次复制后，格子旁会短暂显示“已复制：……”。"},

    {BlockKind::heading, "六、整张色卡与色卡对比"},
    {BlockKind::step,
     "按 F3（或在结果格的右键菜单中选“在色卡中查看”）打开“色卡一览”：整张色卡按色系排列，"
     "可按名称查找；双击色块即设为当前颜色。",
     1},
    {BlockKind::step,
     "按 F4（或选“在所有色卡中比较”）打开“色卡对比”：列出所有色卡中与当前颜色最接近的颜色。", 2},
    {BlockKind::step, "按 F1 打开完整的使用说明。", 3},
};

// The lines of result_rows_text, read from the table of measures: how many rows and cells, then
// each row by its place and header with what it ranks by, then where the nearest stands.
inline std::vector<std::string> rows_text() {
    const std::size_t rows = kMeasures.size();
    std::vector<std::string> lines{"按“确定”后，" + chinese_count(static_cast<int>(rows)) +
                                   "行结果格显示最相近的" + chinese_count(kSlots) +
                                   "种颜色，格子涂成该颜色，并写出名称和 RGB 值："};
    static constexpr const char* ordinals[] = {"第一行", "第二行", "第三行", "第四行", "第五行"};
    for (std::size_t i = 0; i < rows; ++i) {
        const Measure& m = kMeasures[i];
        std::string header(m.header);
        std::replace(header.begin(), header.end(), '\n', ' ');
        const char* place = rows == 2 ? (i == 0 ? "上行" : "下行") : ordinals[i % 5];
        lines.push_back(std::string(place) + "（" + header + "）：" + std::string(m.ranks_by) +
                        (i + 1 < rows ? "；" : "。"));
    }
    lines.emplace_back("每行最左边的一格最相近。");
    return lines;
}

// The page as plain text: one line a text, a step led by its number ("1. "), figures left out.
inline std::string plain_text() {
    std::string out;
    const auto add = [&out](const std::string& line) {
        if (!out.empty()) out += '\n';
        out += line;
    };
    for (const Block& block : kPage) {
        if (block.kind == BlockKind::result_rows_text)
            for (const std::string& line : rows_text()) add(line);
        else if (block.kind == BlockKind::step)
            add(std::to_string(block.number) + ". " + std::string(block.text));
        else if (!block.text.empty())
            add(std::string(block.text));
    }
    return out;
}

}  // namespace velquor::instructions
