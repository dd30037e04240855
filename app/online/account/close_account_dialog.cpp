/*
 * Builds the close-account question: an enlarged title, a wrapped warning and right-aligned Cancel
 * and Confirm buttons. Cancel rejects the dialog, while Confirm runs the given callback through
 * guarded and then accepts.
 */
#include "online/account/close_account_dialog.h"

#include "core/base/uncaught.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

CloseAccountDialog::CloseAccountDialog(std::function<void()> confirm, QWidget* parent)
    : QDialog(parent), m_confirm(std::move(confirm))
{
    setObjectName(QStringLiteral("closeAccountDialog"));
    setWindowTitle(QStringLiteral("close account?"));
    auto* title = new QLabel(QStringLiteral("close account?"));
    QFont titleFont = title->font();
    // The title is 1.3 times the default size, e.g. 10 pt becomes 13 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    title->setFont(titleFont);
    auto* text = new QLabel(
        QStringLiteral("Closing an account will delete all data in the account and the account cannot be restored."));
    text->setWordWrap(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancel"));
    auto* confirmButton = new QPushButton(QStringLiteral("Confirm"));
    confirmButton->setObjectName(QStringLiteral("confirm"));

    auto* buttons = new QHBoxLayout;
    // The stretch pushes both buttons to the right edge.
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(confirmButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(16);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(confirmButton, &QPushButton::clicked, this, [this] {
        guarded(QStringLiteral("CloseAccountDialog"), m_confirm);
        // Runs only after the callback returns, so the dialog stays open while it works.
        accept();
    });
}

}  // namespace qv
