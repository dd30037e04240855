/*
 * Builds the personal centre: a home button, a menu of account tools, and an account card centred
 * in the body and filled from each loaded profile. At construction it checks whether the stored
 * token has expired. It acts on that only after the first frame, when it starts the optional
 * metadata load hook and, if expired, signs out. Menu picks sign out, open another account page or
 * open help.
 */
#include "online/account/personal_center_page.h"

#include "core/controls/first_frame.h"
#include "core/l10n/link_file.h"
#include "core/logger/app_logger.h"
#include "core/router/app_router.h"
#include "core/router/route_paths.h"
#include "online/account_controls/account_card.h"
#include "online/auth/token_payload.h"
#include "online/auth/user_auth_bloc.h"
#include "online/http/http_clients.h"

#include <QVBoxLayout>

namespace qv {

namespace {

// The account card's pictures come through the service client (never with the token), only from
// web addresses (the address comes from the server), and only up to the pictures' size limit.
void loadPicture(const AppContext& context, const QString& url, QObject* receiver, std::function<void(QPixmap)> done)
{
    const QUrl address(url);
    // Any other scheme, including the empty scheme of an unparsable address, is dropped and done
    // never runs.
    if (address.scheme() != QLatin1String("https") && address.scheme() != QLatin1String("http"))
        return;
    HttpRequest request{"GET", address, {}, {}};
    request.answerLimit = kPictureAnswerLimit;
    context.services.clients.serviceClient()->send(
        request, receiver, [done = std::move(done)](const HttpResponse& response) {
            QPixmap picture;
            // Only an answered 200 whose body decodes as an image reaches done; otherwise the card
            // receives nothing.
            if (response.answered && response.status == 200 && picture.loadFromData(response.body))
                done(picture);
        });
}

// Compares the current auth token with the app clock's now.
bool expiredAtStart(const AppContext& context)
{
    try {
        return isTokenExpired(context.blocs.userAuth.state().token, context.services.clock.now());
    } catch (const TokenFormatError&) {
        return false;  // no readable token: the sign-in state has already said so
    }
}

}  // namespace

const std::vector<MenuTool>& personalCenterMenuItems()
{
    // The menu shows these six tools in this order.
    static const std::vector<MenuTool> items{MenuTool::signout,       MenuTool::profile, MenuTool::passwd,
                                             MenuTool::verifybyemail, MenuTool::support, MenuTool::help};
    return items;
}

PersonalCenterPage::PersonalCenterPage(const AppContext& context, OnlinePageHooks hooks, QWidget* parent)
    : AccountPage(context, QStringLiteral("Personal Center"), QStringLiteral("personalCenterPage"), parent),
      m_hooks(std::move(hooks))
{
    // The check runs once, here; acting on an expired token waits for onFirstFrame.
    m_tokenExpired = expiredAtStart(context);
    context.services.logger.debug(QStringLiteral("account, initState, isExpired:") +
                                  (m_tokenExpired ? QStringLiteral("true") : QStringLiteral("false")));
    frame().addHomeButton();
    frame().addMenu(personalCenterMenuItems(), [this](MenuTool item, const QVariant&) { openAccountMenuItem(item); });

    m_card = new AccountCard([&context](const QString& url, QObject* receiver, std::function<void(QPixmap)> done) {
        loadPicture(context, url, receiver, std::move(done));
    });
    m_card->setFixedHeight(AccountCard::kHeight + AvatarView::kSize);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    // The stretches above and below centre the card vertically.
    column->addStretch();
    column->addWidget(m_card);
    column->addStretch();
    // Missing or non-string profile fields reach the card as "".
    setContent(content, [this](const QJsonObject& profile) {
        m_card->setProfile(profile.value(QStringLiteral("profileName")).toString(),
                           profile.value(QStringLiteral("email")).toString(),
                           profile.value(QStringLiteral("profileBio")).toString(),
                           profile.value(QStringLiteral("avatarUrl")).toString());
    });
    runAfterFirstFrame(*this, [this] { onFirstFrame(); });
}

void PersonalCenterPage::onFirstFrame()
{
    if (m_hooks.startMetadataLoad)
        m_hooks.startMetadataLoad(*this, [check = m_hooks.checkLastNotice](QWidget& page) {
            if (check)
                check(page);
        });
    // Runs after the metadata load hook, if any, has been started.
    if (m_tokenExpired)
        signOut(QStringLiteral("token is expired, sign out, back to home page."));
}

void PersonalCenterPage::signOut(const QString& message)
{
    // Order: the message first, then the sign-out event to the shared auth bloc, then a deferred
    // move home.
    showSnackBar(m_context, message);
    m_context.blocs.userAuth.add(AuthSignOutRequested{});
    goLater(m_context, routes::kHome);
}

void PersonalCenterPage::openAccountMenuItem(MenuTool item)
{
    switch (item) {
    case MenuTool::signout:
        signOut(QStringLiteral("sign out, back to home page."));
        break;
    case MenuTool::profile:
        navigateLater(m_context, [self = QPointer<PersonalCenterPage>(this)](AppRouter& router) {
            router.push(routes::kAccountProfile, [self](const std::optional<QVariant>& result) {
                // The profile is read again only if this page still exists and the profile page
                // returned a value that converts to true; no result, or false, leaves the card as
                // it is.
                if (self && result && result->toBool())
                    self->reloadPerson();
            });
        });
        break;
    case MenuTool::passwd:
        goLater(m_context, routes::kAccountPasswd);
        break;
    case MenuTool::verifybyemail:
        navigateLater(m_context, [](AppRouter& router) { router.push(routes::kRegisterActivation); });
        break;
    case MenuTool::support:
        goLater(m_context, routes::kAccountSupport);
        break;
    case MenuTool::help:
        openHelp(m_context, *this, LinkFile::qvoDocAccount);
        break;
    // Any other tool is ignored.
    default:
        break;
    }
}

}  // namespace qv
