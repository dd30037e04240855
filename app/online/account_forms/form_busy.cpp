#include "online/account_forms/form_busy.h"

#include <QPushButton>

namespace qv {

FormBusy::FormBusy(QPushButton& button, QWidget* parent) : QProgressBar(parent), m_button(&button)
{
    setObjectName(button.objectName() + QStringLiteral("Progress"));
    // No range: the bar moves without telling how far the request has come.
    setRange(0, 0);
    setTextVisible(false);
    setFixedHeight(4);
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);
    hide();
}

void FormBusy::begin()
{
    m_running = true;
    if (m_button)
        m_button->setEnabled(false);
    show();
}

void FormBusy::end()
{
    m_running = false;
    if (m_button)
        m_button->setEnabled(true);
    hide();
}

}  // namespace qv
