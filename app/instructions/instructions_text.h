// The text of the instructions page, top to bottom. The build-time picture tool draws it into
// bin/instruc_p.png, which the instructions window shows; the window can hand the same text to
// a screen reader, which cannot read a picture.
#pragma once

#include <string>
#include <string_view>

namespace velquor::instructions {

enum class BlockKind {
    title,
    text,
    heading,             // starts a section, whose steps count from 1
    step,                // a numbered step of the section
    card_sheet_figure,   // a small worksheet: names in column A, "R,G,B" in the last column
    result_rows_figure,  // the two rows of result cells, the nearest at the left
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
    {BlockKind::text,
     "按“确定”后，两行结果格显示最相近的三种颜色，格子涂成该颜色，并写出名称和 RGB 值："},
    {BlockKind::text, "上行（RGB 模式）：按加权 RGB 距离最相近；"},
    {BlockKind::text, "下行（HSV 模式）：按 HSV 距离最相近。"},
    {BlockKind::text, "每行最左边的一格最相近。"},
    {BlockKind::result_rows_figure, ""},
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
};

// The page as plain text: one line a block, a step led by its number ("1. "), figures left out.
inline std::string plain_text() {
    std::string out;
    for (const Block& block : kPage) {
        if (block.text.empty()) continue;
        if (!out.empty()) out += '\n';
        if (block.kind == BlockKind::step) out += std::to_string(block.number) + ". ";
        out += block.text;
    }
    return out;
}

}  // namespace velquor::instructions
