/*
 * Tabs report changes here: storeSection copies the page's record, lets the caller alter the copy,
 * and forwards it by section name to the page's store callback.
 */
#include "settings/prefs_tab/prefs_tab.h"

namespace qv {

PrefsTab::PrefsTab(const PrefsTabContext& context, QWidget* parent) : QWidget(parent), m_context(context) {}

void PrefsTab::store(const QString& section, const qz::ConfigRecord& changed) const
{
    // A context without a store callback drops the change silently.
    if (m_context.store)
        m_context.store(section, changed);
}

void PrefsTab::storeSection(const QString& section, const std::function<void(qz::ConfigRecord& copy)>& change) const
{
    qz::ConfigRecord copy = record();
    change(copy);
    store(section, copy);
}

}  // namespace qv
