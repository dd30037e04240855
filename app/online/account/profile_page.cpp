/*
 * Builds the profile form: a name field and a bio field, which the loaded profile fills through
 * setContent's callback, and a Submit button. Submit hands submitForm a set of steps: check the
 * fields, build the form, check the request, then send it through the session's updateProfile; a
 * success pops the page with true. The menu's close-account entry opens a dialog whose confirm
 * calls closeAccount. closeAccount posts a delete request, carrying the current token, to the
 * person bloc.
 */
#include "online/account/profile_page.h"

#include "core/base/uncaught.h"
#include "core/l10n/link_file.h"
#include "core/router/route_paths.h"
#include "online/account/close_account_dialog.h"
#include "online/account_controls/account_text_field.h"
#include "online/account_controls/form_column.h"
#include "online/account_forms/account_rules.h"
#include "online/account_forms/form_busy.h"
#include "online/account_forms/form_submit.h"
#include "online/api/api_call.h"
#include "online/auth/user_auth_bloc.h"

#include <QPushButton>

namespace qv {

ProfilePage::ProfilePage(const AppContext& context, QWidget* parent)
    : AccountPage(context, QStringLiteral("Profile"), QStringLiteral("profilePage"), parent)
{
    frame().addHomeButton();
    // The menu callback ignores the QVariant that comes with each item; only the tool chosen is
    // used.
    frame().addMenu({MenuTool::closeaccount, MenuTool::help}, [this](MenuTool item, const QVariant&) { onMenu(item); });
    // Both fields share textRule, which the tests show rejecting an empty value ("Empty") and a
    // 256-character one ("maxlength(255)").
    m_name = new AccountTextField(QStringLiteral("name"), {.label = QStringLiteral("name:"), .rule = textRule});
    m_bio = new AccountTextField(QStringLiteral("bio"), {.label = QStringLiteral("bio:"), .rule = textRule});
    auto* submit = formButton(QStringLiteral("Submit"), "submit");
    // The busy indicator is tied to the submit button and handed to submitForm, which drives it
    // while a request is out.
    m_busy = new FormBusy(*submit);
    connect(submit, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("ProfilePage"), [this] { onSubmit(); }); });
    // A key missing from the profile gives QJsonValue::toString's empty string, so the matching
    // field is cleared rather than left as it was.
    setContent(formColumn({m_name, m_bio, submit, m_busy}), [this](const QJsonObject& profile) {
        m_name->setText(profile.value(QStringLiteral("profileName")).toString());
        m_bio->setText(profile.value(QStringLiteral("profileBio")).toString());
    });
}

void ProfilePage::onMenu(MenuTool item)
{
    if (item == MenuTool::closeaccount) {
        // A new dialog is made on each choice; WA_DeleteOnClose deletes it when it closes, and
        // since m_dialog is a QPointer it then reads null, which the test checks after cancelling.
        m_dialog = new CloseAccountDialog([this] { closeAccount(); }, this);
        m_dialog->setAttribute(Qt::WA_DeleteOnClose);
        m_dialog->open();
    } else if (item == MenuTool::help) {
        openHelp(m_context, *this, LinkFile::qvoDocAccount);
    }
}

void ProfilePage::onSubmit()
{
    const AppContext& context = m_context;
    // updateProfile's answer holds the page only through a QPointer, so popLater is given a
    // pointer that is null if the page has gone. answered runs first on every outcome, success or
    // not.
    const auto save = [this, &context](const TextPairs& form, std::function<void()> answered) {
        m_session.service.updateProfile(form, [&context, page = QPointer<ProfilePage>(this),
                                               answered = std::move(answered)](bool ok) {
            answered();
            showSnackBar(context, ok ? QStringLiteral("request success, redirecto personal center") : kRequestFailure);
            if (ok)
                popLater(context, page, QVariant(true));
        });
    };
    // A field that fails validation stops the submission before any request; the test sees the
    // snack bar and no extra request.
    submitForm(context,
               {.checkFields =
                    [this] {
                        return validateFields({m_name, m_bio});
                    },
                .form = [this] { return changeProfileForm(profileId(), m_name->text(), m_bio->text()); },
                .checkRequest = [this](const TextPairs& form) { return changeProfileRequestValid(form, profileId()); },
                .send = save,
                .busy = m_busy});
}

void ProfilePage::closeAccount()
{
    // The user is signed out only once the server has deleted the account; a refusal, or no answer,
    // leaves the user signed in with the failure shown. The answer is handled also when this page
    // has gone meanwhile.
    const AppContext& context = m_context;
    // The token is read from the auth bloc's state when the request is made, not when the dialog
    // opened.
    personBloc().add(PersonDeleteRequested{context.blocs.userAuth.state().token, [&context](bool deleted) {
                                               if (!deleted) {
                                                   showSnackBar(context, kRequestFailure);
                                                   return;
                                               }
                                               // Signing out comes before the move home, so the
                                               // account routes already see a signed-out user; the
                                               // test's later "/account" lands on "/register".
                                               context.blocs.userAuth.add(AuthSignOutRequested{});
                                               goLater(context, routes::kHome);
                                           }});
}

}  // namespace qv
