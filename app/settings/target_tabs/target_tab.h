// The third tab of the Prefs page: the target directory, relative flag and tail of the mirror,
// unarchive and archive actions, and the archive type, each edit stored as the whole section.
#pragma once

#include "settings/prefs_tab/prefs_tab.h"

#include <array>

class QCheckBox;
class QComboBox;

namespace qv {

class TargetTab final : public PrefsTab {
    Q_OBJECT
public:
    explicit TargetTab(const PrefsTabContext& context, QWidget* parent = nullptr);

    void recordChanged() override;

private:
    struct SectionControls {
        QCheckBox* relative = nullptr;
        QComboBox* tail = nullptr;
    };
    enum Section { mirror, unarchive, archive };

    QWidget* makeSection(Section section);
    void storeTarget(Section section, const QString& target);
    void storeRelative(Section section, bool relative);
    void storeTail(Section section, int tail);
    template <class F>
    void storeChanged(Section section, F&& change);

    std::array<SectionControls, 3> m_sections{};
};

}  // namespace qv
