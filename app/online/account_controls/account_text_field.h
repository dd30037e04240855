// A text field of an account form: its label above, the line edit with its hint, and under it the
// help text, or the rule's message once the field has been checked and failed.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace qv {

class AccountTextField final : public QWidget {
    Q_OBJECT
public:
    using Rule = std::function<std::optional<QString>(const QString& text)>;

    struct Options {
        QString label{};
        QString help{};
        QString hint{};
        Rule rule{};            // none: every text passes
        int maxLength = 0;      // typed characters; 0: no limit
        bool password = false;  // hidden unless its visibility button is on
        bool readOnly = false;
        bool digits = false;  // a number keyboard: only digits can be typed
    };

    // `name` is the object name of the line edit (tests find it by it).
    AccountTextField(const QString& name, Options options, QWidget* parent = nullptr);

    QLineEdit& edit() const { return *m_edit; }
    QString text() const;
    void setText(const QString& text);

    // Checks the text against the rule and shows its message under the field; true when it passes.
    bool validate();
    // The message shown now, "" for none.
    QString errorText() const;
    bool textVisible() const;

private:
    void setTextVisible(bool visible);

    Options m_options;
    QLineEdit* m_edit;
    QLabel* m_help;
    QLabel* m_error;
    QAction* m_eye = nullptr;
    bool m_failed = false;
};

// A label for a rule's message under a field: small and red in both palettes.
QLabel* fieldMessageLabel(const QString& name);

// Checks every field (so each shows its message); true when all pass.
bool validateFields(std::initializer_list<AccountTextField*> fields);

}  // namespace qv
