// The Explorer context-menu entry "Quarvello" for every file: when the user's registry lacks it, the
// packaged template is rendered with this program's path and imported with the system's "reg".
#pragma once

#include "engine/vars/expand_variables.h"

#include <QString>

#include <optional>

namespace qv {

class AssetInstaller;

// The key of the entry.
inline const QString kShellMenuKey = QStringLiteral("HKCU\\Software\\Classes\\*\\shell\\Quarvello");

// The template's values for `executable`: appName "Quarvello", the executable with every backslash
// doubled (as a .reg string writes it) and the action "idle". None when the path holds a double
// quote, which would end the .reg string it is written into.
std::optional<qz::VariableMap> regTemplateValues(const QString& executable);

// Renders the template at `templatePath` into `directory` as `outputName`, its ${NAME} references
// replaced by `values`, over any earlier file. The file is written as UTF-16 with a byte-order mark,
// the encoding "Windows Registry Editor Version 5.00" files have. Returns the file's path, or "" when
// the template does not exist or the file cannot be written.
QString renderRegTemplate(const QString& templatePath, const QString& outputName, const QString& directory,
                          const qz::VariableMap& values);

// Queries the key and, when it is missing, imports the rendered "install.reg" of the resource
// directory. The file is rendered into a directory only this user can enter, made for this run and
// removed when the import has ended. Each step writes its debug entry.
void initWindows(AssetInstaller& installer);

}  // namespace qv
