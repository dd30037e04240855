/*
 * Builds the registration landing page inside an account page frame and keeps it in step with the
 * sign-in state. The constructor builds once, then rebuilds on every sign-in state change and on
 * every locale change; each build refills the menu and the welcome text for the current state and
 * clock. The metadata hook runs once after the first frame and again on every later build. m_shown
 * keeps the constructor's own build, which comes before the first frame, from starting it.
 */
#include "online/register/registration_page.h"

#include "core/base/uncaught.h"
#include "core/controls/first_frame.h"
#include "core/controls/markdown_text.h"
#include "core/l10n/app_localizations.h"
#include "core/l10n/link_file.h"
#include "core/router/app_router.h"
#include "core/router/route_paths.h"
#include "online/account_controls/account_page_frame.h"
#include "online/auth/user_auth_bloc.h"
#include "online/register/welcome_text.h"

#include <QEvent>

namespace qv {

RegistrationPage::RegistrationPage(const AppContext& context, OnlinePageHooks hooks, QWidget* parent)
    : QWidget(parent), m_context(context), m_hooks(std::move(hooks)), m_welcome(new MarkdownText)
{
    setObjectName(QStringLiteral("registrationPage"));
    m_frame = fillWithFrame(*this, context, QStringLiteral("Account Registration"));
    m_frame->addHomeButton();
    // The menu starts with no items; build fills them in below, so the item list always follows
    // the current sign-in state.
    m_frame->addMenu({}, [this](MenuTool item, const QVariant&) { onMenu(item); });

    m_welcome->setObjectName(QStringLiteral("welcomeText"));
    connect(m_welcome, &MarkdownText::linkActivated, this,
            [this](const QString& link) { guarded(QStringLiteral("RegistrationPage, link"), [&] { onLink(link); }); });
    m_frame->setBody(m_welcome, kTextWidth);

    build();
    // Each sign-in state change rebuilds the page. Signing in or out therefore swaps the menu
    // items and the welcome text, and starts the metadata download again.
    context.blocs.userAuth.listen(this, [this](const UserAuthState&) { build(); });
    runAfterFirstFrame(*this, [this] {
        // m_shown is set before the hook runs. From then on every build started by a state or
        // locale change also starts the download.
        m_shown = true;
        if (m_hooks.startMetadataLoad)
            m_hooks.startMetadataLoad(*this, {});
    });
}

std::vector<MenuTool> RegistrationPage::menuItems() const
{
    // Signed in, only the personal centre and help are offered; signed out, the four account
    // routes and help.
    if (m_context.blocs.userAuth.state().isSignedIn())
        return {MenuTool::account, MenuTool::help};
    return {MenuTool::signin, MenuTool::signup, MenuTool::forgot, MenuTool::verifybyemail, MenuTool::help};
}

void RegistrationPage::build()
{
    m_frame->menu()->setItems(menuItems());
    m_welcome->setMarkdownText(registrationWelcomeText(m_context.blocs.userAuth.state(), &appLocalizationsOf(*this),
                                                       m_context.services.clock.now()));
    // A build after the first frame starts the download again.
    if (m_shown && m_hooks.startMetadataLoad)
        m_hooks.startMetadataLoad(*this, {});
}

void RegistrationPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        build();
}

// Each route tool navigates through goLater, and help opens the registration documentation instead
// of routing. Any other tool does nothing.
void RegistrationPage::onMenu(MenuTool item)
{
    switch (item) {
    case MenuTool::signin:
        goLater(m_context, routes::kRegisterSignIn);
        break;
    case MenuTool::signup:
        goLater(m_context, routes::kRegisterSignUp);
        break;
    case MenuTool::forgot:
        goLater(m_context, routes::kRegisterForgot);
        break;
    case MenuTool::verifybyemail:
        goLater(m_context, routes::kRegisterActivation);
        break;
    case MenuTool::account:
        goLater(m_context, routes::kAccount);
        break;
    case MenuTool::help:
        openHelp(m_context, *this, LinkFile::qvoDocRegister);
        break;
    default:
        break;
    }
}

void RegistrationPage::onLink(const QString& link)
{
    // Only links that followRegistrationLink maps to a route navigate; any other link is ignored.
    // The route is copied into the deferred call, so it stays valid after this handler returns.
    if (const std::optional<RouteLink> route = followRegistrationLink(link))
        navigateLater(m_context, [route = *route](AppRouter& router) { router.goNamed(route.name, route.query); });
}

}  // namespace qv
