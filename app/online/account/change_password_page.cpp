/*
 * Builds the password change page: three password fields, a submit button with a busy indicator
 * and a rules note, stacked in one column as the page body. Submitting, by click or by Enter in
 * the confirmation field, checks the fields and builds a form keyed by the loaded profile id. It
 * then checks that form and sends it through the account client. On success it shows a message and
 * closes the page after kCloseDelay.
 */
#include "online/account/change_password_page.h"

#include "core/base/uncaught.h"
#include "online/account_controls/account_text_field.h"
#include "online/account_controls/form_column.h"
#include "online/account_forms/account_rules.h"
#include "online/account_forms/form_busy.h"
#include "online/account_forms/form_submit.h"
#include "online/api/api_call.h"
#include "online/http/http_clients.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv {

namespace {

AccountTextField* passwordField(const char* name, const char* label, const char* help)
{
    // Each field takes at most 8 characters, masks its input and is checked by passwordFieldRule.
    return new AccountTextField(QString::fromLatin1(name), {.label = QString::fromLatin1(label),
                                                            .help = QString::fromLatin1(help),
                                                            .hint = QStringLiteral("Password"),
                                                            .rule = passwordFieldRule,
                                                            .maxLength = 8,
                                                            .password = true});
}

}  // namespace

ChangePasswordPage::ChangePasswordPage(const AppContext& context, QWidget* parent)
    : AccountPage(context, QStringLiteral("ChangePassword"), QStringLiteral("changePasswordPage"), parent),
      m_old(passwordField("oldPassword", "oldPassword:", "entry your password")),
      m_new(passwordField("newPassword", "newPassword:", "Password must contain special character")),
      m_confirmation(passwordField("confirmation", "newPassword confirmation:", "entry your new password again"))
{
    auto* submit = formButton(QStringLiteral("Submit"), "submit");
    m_busy = new FormBusy(*submit);
    auto* rules = new QLabel(QStringLiteral(
        "The password must be eight characters and contain at least one uppercase character, at least one lowercase "
        "character and at least one number and at least one punctuation (!@#$&*~)."));
    rules->setObjectName(QStringLiteral("passwordRules"));
    rules->setWordWrap(true);
    QFont small = rules->font();
    // Scales the note's font to 80%, e.g. 10 pt becomes 8 pt.
    small.setPointSizeF(small.pointSizeF() * 0.8);
    rules->setFont(small);
    connect(submit, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("ChangePasswordPage"), [this] { onSubmit(); }); });
    connect(&m_confirmation->edit(), &QLineEdit::returnPressed, submit, &QPushButton::click);
    // The build callback does nothing, but setContent still loads the profile, whose id the form
    // and its request check need.
    setContent(formColumn({m_old, m_new, m_confirmation, submit, m_busy, rules}), [](const QJsonObject&) {});
}

void ChangePasswordPage::onSubmit()
{
    const AppContext& context = m_context;
    FormCall change{.client = context.services.clients.accountClient(),
                    .call = ApiCall::changePassword,
                    .status = 200,
                    .where = QStringLiteral("changepassword"),
                    .succeeded = [&context, page = QPointer<ChangePasswordPage>(this)](const ApiAnswer&) {
                        showSnackBar(context, QStringLiteral("request success, redirecto homepage"));
                        // The page may be gone when the answer arrives; the snack bar still shows,
                        // but the QPointer then skips the delayed close. Otherwise the page is
                        // popped with false as its result.
                        if (page)
                            afterDelay(context, *page, kCloseDelay,
                                       [&context, page] { popLater(context, page, QVariant(false)); });
                    }};
    // submitForm receives the field check, the form builder, the request check bound to the
    // profile id, the sender and the busy indicator; the lambdas read the fields at submit time,
    // not when the page was built.
    submitForm(
        context,
        {.checkFields =
             [this] {
                 return validateFields({m_old, m_new, m_confirmation});
             },
         .form =
             [this] { return changePasswordForm(profileId(), m_old->text(), m_new->text(), m_confirmation->text()); },
         .checkRequest = [this](const TextPairs& form) { return changePasswordRequestValid(form, profileId()); },
         .send = sendCall(context, std::move(change)),
         .busy = m_busy});
}

}  // namespace qv
