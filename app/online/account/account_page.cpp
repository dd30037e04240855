/*
 * Base for account pages: the constructor starts the account session and frames the widget with a
 * title. Later, setContent wraps the subclass's content in a profile state view, wires a
 * PersonBloc to it and asks for the profile.
 */
#include "online/account/account_page.h"

#include "core/router/app_router.h"

namespace qv {

QString jsonText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        // A double equal to its integer form prints without a fraction, e.g. 42.0 becomes "42".
        // 2.5 fails the test and prints as "2.5", with up to 17 significant digits.
        return number == static_cast<double>(value.toInteger()) ? QString::number(value.toInteger())
                                                                : QString::number(number, 'g', 17);
    }
    return {};
}

AccountPage::AccountPage(const AppContext& context, const QString& title, const QString& objectName, QWidget* parent)
    : QWidget(parent), m_context(context), m_session(startAccountSession(context))
{
    setObjectName(objectName);
    m_frame = fillWithFrame(*this, context, title);
}

void AccountPage::setContent(QWidget* content, std::function<void(const QJsonObject& profile)> build)
{
    const AppServices& services = m_context.services;
    m_view = new PersonStateView(
        content,
        [this, build = std::move(build)](const QJsonObject& profile) {
            // The id is stored before build runs, so build and later form code can read
            // profileId().
            m_profileId = jsonText(profile.value(QStringLiteral("id")));
            build(profile);
        },
        services.clock, services.timers);
    m_frame->setBody(m_view);
    // Created after m_view because the listener below dereferences it.
    m_bloc = new PersonBloc(m_session.service, nullptr, this);
    m_bloc->listen(this, [this](const PersonState& state) { m_view->showState(state); });
    m_view->showState(m_bloc->state());
    reloadPerson();
}

void AccountPage::reloadPerson()
{
    m_bloc->add(PersonLoadRequested{});
}

}  // namespace qv
