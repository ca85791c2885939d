// The user guide shipped with the program, one HTML page with its pictures (the build writes it,
// cmake/UserGuide.cmake): beside the executable in the build folder and on Windows, in the
// documentation folder of a program installed on Linux. F1 opens it in the system's browser.
#pragma once

#include <QString>

namespace velquor::app {

class BrowserService;

// The page for a program in `executable_dir`: beside it when it is there, else in the installed
// documentation folder when it is there, else the path beside it, so that a failure names the
// place it was looked for first.
QString user_guide_for(const QString& executable_dir);

// The page of the running program.
QString default_user_guide();

// Shows the page `page` in the browser. Throws Error when the page is missing or the system
// opens no browser for it.
void open_user_guide(BrowserService& browser, const QString& page);

}  // namespace velquor::app
