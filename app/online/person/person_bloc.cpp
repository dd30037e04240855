#include "online/person/person_bloc.h"

#include <QPointer>

namespace qv {

PersonBloc::PersonBloc(PersonService service, StateObserver* observer, QObject* parent)
    : StateHolder(QStringLiteral("PersonBloc"), PersonLoading{}, observer, parent), m_service(std::move(service))
{
}

void PersonBloc::handle(const PersonEvent& event)
{
    if (const auto* request = std::get_if<PersonDeleteRequested>(&event))
        onPersonDelete(*request);
    else
        onPersonLoad(std::holds_alternative<PersonFetchRequested>(event));
}

void PersonBloc::onPersonLoad(bool refresh)
{
    publish(PersonLoading{});
    m_service.load(
        [self = QPointer<PersonBloc>(this)](const PersonResult& result) {
            if (!self)
                return;
            if (result.profile)
                self->publish(PersonLoaded{*result.profile});
            else
                self->publish(PersonFailed{result.error, {}});
        },
        refresh);
}

void PersonBloc::publish(PersonState state)
{
    if (!std::holds_alternative<PersonLoading>(state))
        m_settled = state;
    emitState(std::move(state));
}

void PersonBloc::onPersonDelete(const PersonDeleteRequested& request)
{
    // A second confirmation while the first waits for the server sends nothing more.
    if (m_deleting)
        return;
    m_deleting = true;
    publish(PersonLoading{});
    m_service.deleteAccount(request.token, [self = QPointer<PersonBloc>(this), done = request.done](bool ok) {
        if (self) {
            self->m_deleting = false;
            if (ok)
                self->publish(PersonLoaded{});
            // A refused deletion gives the page back what it showed, so the user can try again; a
            // profile that had not come yet is asked for again.
            else if (self->m_settled)
                self->publish(*self->m_settled);
            else
                self->onPersonLoad(false);
        }
        if (done)
            done(ok);
    });
}

}  // namespace qv
