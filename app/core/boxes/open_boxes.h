// The boxes the application opens at start, in the box-file directory: the collection "crontab"
// (opened at once) and the box "hashtable" (opened on its first request). A box file that is there
// but cannot be opened (not a database, unreadable, failing its integrity check) never ends
// start-up: it is kept beside under a new name, a new box file takes its place, and one warning
// names both. A file that another process holds locked is waited for, then, still locked, left in
// place and used as it is, with a warning: a lock is no damage.
#pragma once

#include "core/boxes/box_store.h"
#include "core/app_config/env_values.h"

#include <functional>
#include <memory>

namespace qv {

// Receives the warning about a box file kept aside.
using BoxWarning = std::function<void(const QString& message)>;

class OpenedBoxes {
public:
    explicit OpenedBoxes(BoxStore store, BoxWarning warning = {});

    const BoxStore& store() const { return m_store; }
    const std::shared_ptr<BoxCollection>& crontab() const { return m_crontab; }
    // Opens the box on the first call and returns the same box after.
    const std::shared_ptr<Box>& hashtable();

private:
    BoxStore m_store;
    BoxWarning m_warning;
    std::shared_ptr<BoxCollection> m_crontab;
    std::shared_ptr<Box> m_hashtable;
};

// The collection "crontab" and its boxes.
std::shared_ptr<BoxCollection> openCrontabBoxCollection(const BoxStore& store);
// The box "hashtable".
std::shared_ptr<Box> openHashtableBox(const BoxStore& store);

// Deletes the "crontab" box file first when HIVE_CLEAN_CRONTAB is true, then opens the boxes.
// Throws EnvValueError for a HIVE_CLEAN_CRONTAB that is not a bool, BoxError when a box can be
// neither opened nor replaced, or cannot be deleted.
std::unique_ptr<OpenedBoxes> openBoxes(const EnvValues& env, const QString& mdbfileDir, BoxWarning warning = {},
                                       std::chrono::milliseconds lockWait = kBoxLockWait);

}  // namespace qv
