// The fourth tab of the Prefs page: the record's variables as "name = value" lines, stored under
// "define", and two actions on the application itself: "Apply Directory Structure" moves the
// documents folder and points the three targets into it, "Set App Home Variable" sets HOME.
#pragma once

#include "settings/prefs_tab/prefs_tab.h"

#include <QStringList>

class QLineEdit;

namespace qv {

class TextListInput;

class VariableTab final : public PrefsTab {
    Q_OBJECT
public:
    explicit VariableTab(const PrefsTabContext& context, QWidget* parent = nullptr);

    // The "name = value" lines the tab shows, those added by the directory choosers included.
    QStringList defineLines() const;

private:
    enum class DirectoryKind { targetDir, homeDir };

    void storeDefineLines(const QStringList& lines);
    void pickVariableDirectory(QLineEdit* field, DirectoryKind kind);
    void applyDirectoryStructure();
    void setAppHomeVariable();

    TextListInput* m_defines = nullptr;
    QLineEdit* m_targetBase = nullptr;
    QLineEdit* m_home = nullptr;
};

}  // namespace qv
