// The engine's bounded read of a configuration file, for a path as the application holds it.
#pragma once

#include <QFile>
#include <QString>

#include <string>

#include "engine/config/config_file.h"

namespace qv {

// The whole text of the file at `path`: only a regular file, opened without waiting on a pipe or
// a device, up to the engine's cap. Throws qz::ConfigError (qz::ConfigFileTooLarge past the cap).
inline std::string readConfigText(const QString& path)
{
    return qz::readConfigFile(QFile::encodeName(path).toStdString());
}

}  // namespace qv
