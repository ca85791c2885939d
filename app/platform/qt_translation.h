// Qt's own texts (the colour and file dialogs, the message box's button) in Chinese, like the
// rest of the interface, whatever the system's locale.
#pragma once

#include <QStringList>

class QCoreApplication;
class QTranslator;

namespace velquor::app {

// Where qtbase_zh_CN.qm is looked for, in this order: a "translations" folder beside the
// program (where a Windows package ships it), then Qt's own translations folder.
QStringList qt_translation_folders();

// Loads Qt's Chinese translation from the first folder that has it and installs it on
// `application`, which owns it. Null, with a note on standard error, where none has it: the
// dialogs then keep Qt's English.
QTranslator* install_qt_chinese_translation(QCoreApplication& application);

}  // namespace velquor::app
