/*
 * Each directory is root joined with its name by QDir::filePath using '/' separators, and every
 * optional starts set.
 */
#include "core/app_config/testing/fake_directory_provider.h"

#include <QDir>

namespace qv {

FakeDirectoryProvider::FakeDirectoryProvider(const QString& root)
    : support(QDir(root).filePath(QStringLiteral("support"))),
      documents(QDir(root).filePath(QStringLiteral("documents"))),
      downloads(QDir(root).filePath(QStringLiteral("downloads"))), temporary(QDir(root).filePath(QStringLiteral("tmp")))
{
}

}  // namespace qv
