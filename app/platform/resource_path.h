// Where the resource folder `bin` is found. The base is worked out from the executable's own
// location, never from the current directory, so the program starts from any folder.
#pragma once

#include <QString>

namespace velquor::app {

// The folder an installed program keeps its resources in, relative to the executable's folder;
// the build passes the one its install rules use.
#ifndef VELQUOR_INSTALLED_RESOURCE_BASE
#define VELQUOR_INSTALLED_RESOURCE_BASE "../share/velquor"
#endif
inline constexpr char installed_resource_base[] = VELQUOR_INSTALLED_RESOURCE_BASE;

// The resource base for a program in `executable_dir`: that folder itself when it holds `bin`
// (the build tree, or a portable copy), else the install location relative to it when that
// holds `bin`, else `executable_dir` again, so that a failure names the folder beside the
// program.
QString resource_base_for(const QString& executable_dir);

// The resource base of the running program.
QString default_resource_base();

// `relative_path` under `base`, joined with "/" (which every platform's file API accepts).
// Nothing is looked up: the path may not exist.
QString resource_path(const QString& base, const QString& relative_path);

}  // namespace velquor::app
