// The program's font: 微软雅黑 (font_family) at a size. Where fonts are matched by fontconfig, the
// font names the face fontconfig gives for 微软雅黑 on this system (the face itself where it is
// installed): asked for a family it does not have, Qt searches the system's fallbacks afresh for
// every script of a text (Latin, Han, the Δ of "ΔE"), each search sorting every font there is,
// where for a family it has it searches only for the glyphs that face lacks. The same faces draw
// every text.
#pragma once

#include <QFont>
#include <QString>

namespace velquor::app {

// Looks the family up on a thread of its own, where fontconfig also reads its configuration and
// font list (some milliseconds) while the caller goes on; program_font waits for it. Started once
// the application exists: alongside the application's own start, both only take longer.
void start_program_font_lookup();

QFont program_font(int points, QFont::Weight weight = QFont::Normal);

// The family program_font asks for, looked up once.
const QString& program_font_family();

}  // namespace velquor::app
