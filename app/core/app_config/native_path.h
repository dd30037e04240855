// A path text of the application as the file-system calls of the standard library take it.
#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

namespace qv {

inline std::filesystem::path nativePath(const QString& path)
{
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

}  // namespace qv
