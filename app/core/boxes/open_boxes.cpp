#include "core/boxes/open_boxes.h"

#include "core/boxes/damaged_box_file.h"

#include <QFileInfo>

namespace qv {

namespace {

const QString kCrontab = QStringLiteral("crontab");
const QString kHashtable = QStringLiteral("hashtable");

// Opens the box file of `name` with `open`; when it is there but cannot be opened, keeps it aside,
// opens a new one and tells `warning`. Throws BoxError when even that fails.
template <class T>
std::shared_ptr<T> openKeepingDamaged(const BoxStore& store, const QString& name,
                                      std::shared_ptr<T> (*open)(const BoxStore&), const BoxWarning& warning)
{
    const QString path = store.filePath(name);
    try {
        return open(store);
    } catch (const BoxLockedError& error) {
        // Held by someone else, not damaged: left where it is and opened as it is; its reads and
        // writes go through once the lock is let go.
        if (warning)
            warning(QString::fromUtf8(error.what()) + QStringLiteral("; it is left in place and used as it is."));
        return open(store.unchecked());
    } catch (const BoxError& error) {
        // A missing file that cannot be made is not a damaged one: there is nothing to keep.
        if (!QFileInfo::exists(path))
            throw;
        const QString reason = QString::fromUtf8(error.what());
        const QString kept = keepDamagedBoxFile(path);
        std::shared_ptr<T> fresh = open(store);
        if (warning)
            warning(reason + QStringLiteral("; it is kept as ") + kept + QStringLiteral(" and a new ") + path +
                    QStringLiteral(" is used."));
        return fresh;
    }
}

}  // namespace

OpenedBoxes::OpenedBoxes(BoxStore store, BoxWarning warning)
    : m_store(std::move(store)), m_warning(std::move(warning)),
      m_crontab(openKeepingDamaged(m_store, kCrontab, openCrontabBoxCollection, m_warning))
{
}

const std::shared_ptr<Box>& OpenedBoxes::hashtable()
{
    if (!m_hashtable)
        m_hashtable = openKeepingDamaged(m_store, kHashtable, openHashtableBox, m_warning);
    return m_hashtable;
}

std::shared_ptr<BoxCollection> openCrontabBoxCollection(const BoxStore& store)
{
    return store.openCollection(
        kCrontab, {QStringLiteral("vals"), QStringLiteral("http"), QStringLiteral("crontab"), QStringLiteral("cronlog"),
                   QStringLiteral("httptab"), QStringLiteral("httplog")});
}

std::shared_ptr<Box> openHashtableBox(const BoxStore& store)
{
    return store.openBox(kHashtable);
}

std::unique_ptr<OpenedBoxes> openBoxes(const EnvValues& env, const QString& mdbfileDir, BoxWarning warning,
                                       std::chrono::milliseconds lockWait)
{
    BoxStore store(mdbfileDir, lockWait);
    if (env.readBool(QStringLiteral("HIVE_CLEAN_CRONTAB")))
        store.deleteBoxFromDisk(kCrontab);
    return std::make_unique<OpenedBoxes>(std::move(store), std::move(warning));
}

}  // namespace qv
