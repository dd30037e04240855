// The first tab of the Prefs page: the walk's glob pattern, the exclude patterns, the size and time
// bounds, stored under "filter", and the fields of the result line, stored under "fields".
#pragma once

#include "settings/prefs_tab/prefs_tab.h"

#include <memory>
#include <vector>

class QLineEdit;

namespace qv {

struct ChipState;

class FilterTab final : public PrefsTab {
    Q_OBJECT
public:
    explicit FilterTab(const PrefsTabContext& context, QWidget* parent = nullptr);

private:
    void storeFilter(const qz::ConfigChanges& changes);
    void storeFields();

    QLineEdit* m_pattern = nullptr;
    std::shared_ptr<std::vector<ChipState>> m_outputFields;
};

}  // namespace qv
