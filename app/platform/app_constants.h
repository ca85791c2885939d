// The fixed values of the main window and the instructions window: geometry, texts, fonts.
#pragma once

namespace velquor::app {

inline constexpr char author[] = "Tolvenrade";
inline constexpr char version[] = VELQUOR_VERSION;  // the project's version, "1.0"

// The main window's client width (its height follows from its result rows, ResultRows) and the
// top-left corner of its frame on the screen.
inline constexpr int win_width = 400;
inline constexpr int winX = 640;
inline constexpr int winY = 360;

// The instructions window's client size; it opens win_width to the right of the main window.
inline constexpr int n_w_width = 300;
inline constexpr int n_w_height = 200;

inline constexpr char font_family[] = "微软雅黑";
inline constexpr char initial_colour[] = "#000000";
inline constexpr char initial_dirVariable[] = "请选择";

inline constexpr char resource_folder[] = "bin";
inline constexpr char icon_file[] = "bin/48_ico.ico";
inline constexpr char button_image_file[] = "bin/absorb_color.png";
inline constexpr char instructions_picture_file[] = "bin/instruc_p.png";

}  // namespace velquor::app
