// The batch tab of the Prefs page: the source paths, the qz command lines and the script lines of
// the record, one item a line, stored under "collect" at every change.
#pragma once

#include "settings/prefs_tab/prefs_tab.h"

#include <string>
#include <vector>

namespace qv {

class BatchTab final : public PrefsTab {
    Q_OBJECT
public:
    explicit BatchTab(const PrefsTabContext& context, QWidget* parent = nullptr);

private:
    using ListField = std::vector<std::string> qz::ConfigRecord::*;
    void storeList(ListField list, const QString& text);
};

}  // namespace qv
