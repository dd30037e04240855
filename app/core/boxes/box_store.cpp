#include "core/boxes/box_store.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace qv {

namespace {

void checkName(const QString& name)
{
    static const QRegularExpression plainWord(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!plainWord.match(name).hasMatch())
        throw BoxError(QStringLiteral("Not a box name: \"%1\"").arg(name).toStdString());
}

}  // namespace

BoxCollection::BoxCollection(std::shared_ptr<BoxFile> file, QString name, QStringList boxNames)
    : m_file(std::move(file)), m_name(std::move(name)), m_boxNames(std::move(boxNames)),
      m_badKeys(std::make_shared<Box>(m_file, m_name + QStringLiteral("_bad_keys")))
{
}

std::shared_ptr<Box> BoxCollection::box(const QString& name)
{
    if (!m_boxNames.contains(name))
        throw BoxError(QStringLiteral("The collection %1 has no box %2").arg(m_name, name).toStdString());
    for (const std::shared_ptr<Box>& opened : m_opened) {
        if (opened->name() == name)
            return opened;
    }
    return m_opened.emplace_back(std::make_shared<Box>(m_file, name));
}

QString BoxStore::filePath(const QString& name) const
{
    return QDir(m_directory).filePath(name + QStringLiteral(".sqlite"));
}

std::shared_ptr<Box> BoxStore::openBox(const QString& name) const
{
    checkName(name);
    return std::make_shared<Box>(std::make_shared<BoxFile>(filePath(name), m_lockWait, m_checks), name);
}

std::shared_ptr<BoxCollection> BoxStore::openCollection(const QString& name, const QStringList& boxNames) const
{
    checkName(name);
    return std::make_shared<BoxCollection>(std::make_shared<BoxFile>(filePath(name), m_lockWait, m_checks), name,
                                           boxNames);
}

void BoxStore::deleteBoxFromDisk(const QString& name) const
{
    checkName(name);
    const QString path = filePath(name);
    for (const QString& file : {path, path + QStringLiteral("-journal")}) {
        if (QFile::exists(file) && !QFile::remove(file))
            throw BoxError(QStringLiteral("Cannot delete the box file %1").arg(file).toStdString());
    }
}

}  // namespace qv
