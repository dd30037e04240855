// The e-mail verification page ("/register/activation"): the pending verification's record number,
// address and expiry from the key store, and the code the user received by e-mail.
#pragma once

#include "online/page_host/context/app_services.h"
#include "core/router/route_paths.h"

#include <QWidget>

#include <chrono>

namespace qv {

class AccountTextField;
class FormBusy;

class ActivationPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSuccessMessage{6000};

    explicit ActivationPage(const AppContext& context, QWidget* parent = nullptr);

private:
    void onVerification();

    const AppContext& m_context;
    AccountTextField* m_number;
    AccountTextField* m_email;
    AccountTextField* m_expired;
    AccountTextField* m_code;
    FormBusy* m_busy = nullptr;
    QString m_target = routes::kHome;
};

}  // namespace qv
