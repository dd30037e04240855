// The support page ("/account/support"): an optional order number, a subject and a message sent to
// the maker; the page goes back to the personal centre afterwards.
#pragma once

#include "online/account/account_page.h"

#include <chrono>

class QLabel;
class QPlainTextEdit;

namespace qv {

class AccountTextField;
class FormBusy;

class SupportPage final : public AccountPage {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kReturnDelay{2000};

    explicit SupportPage(const AppContext& context, QWidget* parent = nullptr);

private:
    bool validateMessage();
    void onSubmit();

    AccountTextField* m_orderId;
    AccountTextField* m_subject;
    FormBusy* m_busy = nullptr;
    QPlainTextEdit* m_message;
    QLabel* m_messageError;
};

}  // namespace qv
