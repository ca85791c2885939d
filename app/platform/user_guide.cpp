/*
 * Finds the guide page for an executable's folder and opens it in the browser. The lookup tries
 * two places and always returns a path, even if no file is there; open_user_guide() does the final
 * check and reports either failure as an Error carrying the path.
 */
#include "app/platform/user_guide.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "app/platform/platform_services.h"
#include "app/platform/resource_path.h"
#include "core/error.h"

namespace velquor::app {

// VELQUOR_GUIDE_FILE, the page's name, and VELQUOR_INSTALLED_GUIDE_DIR, its folder relative to an
// installed program's, come from the build.
QString user_guide_for(const QString& executable_dir) {
    const QString file = QString::fromUtf8(VELQUOR_GUIDE_FILE);
    const QString beside = resource_path(QDir::cleanPath(executable_dir), file);
    if (QFileInfo(beside).isFile()) return beside;
    // cleanPath() folds any ".." after joining: "/opt/bin/../doc" becomes "/opt/doc".
    const QString installed = QDir::cleanPath(resource_path(
        resource_path(executable_dir, QString::fromUtf8(VELQUOR_INSTALLED_GUIDE_DIR)), file));
    if (QFileInfo(installed).isFile()) return installed;
    return beside;
}

QString default_user_guide() { return user_guide_for(QCoreApplication::applicationDirPath()); }

void open_user_guide(BrowserService& browser, const QString& page) {
    FaultDetails details;
    details.path = QDir::toNativeSeparators(page).toStdString();
    // Checked first, so that a missing page is told apart from a browser that would not open.
    if (!QFileInfo(page).isFile())
        throw Error(Fault::guide_missing, "the user guide " + details.path + " is missing",
                    details);
    if (!browser.open_url(QUrl::fromLocalFile(page)))
        throw Error(Fault::guide_not_opened,
                    "the system opened no browser for the user guide " + details.path, details);
}

}  // namespace velquor::app
