// The question before an account is closed: "Cancel" keeps it, "Confirm" closes it.
#pragma once

#include <QDialog>

#include <functional>

namespace qv {

class CloseAccountDialog final : public QDialog {
    Q_OBJECT
public:
    // `confirm` runs when the user confirms, before the dialog closes.
    CloseAccountDialog(std::function<void()> confirm, QWidget* parent);

private:
    std::function<void()> m_confirm;
};

}  // namespace qv
