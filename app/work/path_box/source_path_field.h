// The home page's source path: one text field with a menu of choosers and well-known directories
// at its start and a "list | search" button at its end.
#pragma once

#include "online/page_host/context/app_services.h"
#include "core/context/app_variables.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QMenu;
class QToolButton;

namespace qv {

class SourcePathField final : public QWidget {
    Q_OBJECT
public:
    using Callback = std::function<void(const QString& text)>;

    // The menu's entries, by value, in the order shown.
    static const QStringList& menuValues();

    // `onChanged` gets the text at every edit (and when an application directory is picked),
    // `onSubmit` on Enter and on the button. The home directory comes from `variables`.
    SourcePathField(const AppServices& services, const AppVariables& variables, const QString& text, Callback onChanged,
                    Callback onSubmit, QWidget* parent = nullptr);

    QString text() const;
    // Sets the text without calling onChanged.
    void setText(const QString& text);

    // What choosing the menu entry `value` does.
    void choose(const QString& value);

private:
    void chooseDirectoryFrom(const QString& startDirectory);
    QString homeStartDirectory(const QString& folder);

    const AppServices& m_services;
    const AppVariables& m_variables;
    Callback m_onChanged;
    Callback m_onSubmit;
    bool m_isIos;
    QLineEdit* m_field;
    QToolButton* m_menuButton;
    QMenu* m_menu;
    std::optional<QString> m_homeDownloads;
    std::optional<QString> m_homeDocuments;
};

}  // namespace qv
