// The second tab of the Prefs page: the search's regular expression, its replacement text, the four
// expression options and the line-by-line switch, each edit stored as the whole search section.
#pragma once

#include "settings/prefs_tab/prefs_tab.h"

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLineEdit;

namespace qv {

struct ChipState;

class SearchTab final : public PrefsTab {
    Q_OBJECT
public:
    explicit SearchTab(const PrefsTabContext& context, QWidget* parent = nullptr);

    void recordChanged() override;

private:
    // Stores the record's search section with one change made to it.
    void storeSearch(const std::function<void(qz::SearchSection&)>& change);

    QLineEdit* m_regexp = nullptr;
    QLineEdit* m_replace = nullptr;
    std::shared_ptr<std::vector<ChipState>> m_regexpOptions;
    QCheckBox* m_lineByLine = nullptr;
};

}  // namespace qv
