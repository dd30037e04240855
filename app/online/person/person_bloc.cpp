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

void PersonBloc::onPersonDelete(const PersonDeleteRequested& request)
{
    // A refused deletion gives the page back what it showed, so the user can try again.
    const PersonState before = state();
    publish(PersonLoading{});
    m_service.deleteAccount(request.token, [self = QPointer<PersonBloc>(this), before, done = request.done](bool ok) {
        if (self)
            self->publish(ok ? PersonState(PersonLoaded{}) : before);
        if (done)
            done(ok);
    });
}

}  // namespace qv
