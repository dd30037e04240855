#include "core/boxes/open_boxes.h"

namespace qv {

OpenedBoxes::OpenedBoxes(BoxStore store) : m_store(std::move(store)), m_crontab(openCrontabBoxCollection(m_store)) {}

const std::shared_ptr<Box>& OpenedBoxes::hashtable()
{
    if (!m_hashtable)
        m_hashtable = openHashtableBox(m_store);
    return m_hashtable;
}

std::shared_ptr<BoxCollection> openCrontabBoxCollection(const BoxStore& store)
{
    return store.openCollection(QStringLiteral("crontab"),
                                {QStringLiteral("vals"), QStringLiteral("http"), QStringLiteral("crontab"),
                                 QStringLiteral("cronlog"), QStringLiteral("httptab"), QStringLiteral("httplog")});
}

std::shared_ptr<Box> openHashtableBox(const BoxStore& store)
{
    return store.openBox(QStringLiteral("hashtable"));
}

std::unique_ptr<OpenedBoxes> openBoxes(const EnvValues& env, const QString& mdbfileDir)
{
    BoxStore store(mdbfileDir);
    if (env.readBool(QStringLiteral("HIVE_CLEAN_CRONTAB")))
        store.deleteBoxFromDisk(QStringLiteral("crontab"));
    return std::make_unique<OpenedBoxes>(std::move(store));
}

}  // namespace qv
