#include "online/person/person_bloc.h"

#include <QPointer>

namespace qv {

PersonBloc::PersonBloc(PersonService service, StateObserver* observer, QObject* parent)
    : StateHolder(QStringLiteral("PersonBloc"), PersonLoading{}, observer, parent), m_service(std::move(service))
{
}

void PersonBloc::handle(const PersonEvent& event)
{
    if (std::holds_alternative<PersonDeleteRequested>(event))
        onPersonDelete();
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

void PersonBloc::onPersonDelete()
{
    publish(PersonLoading{});
    m_service.deleteAccount([self = QPointer<PersonBloc>(this)](bool ok) {
        // A refused deletion leaves the holder loading.
        if (self && ok)
            self->publish(PersonLoaded{});
    });
}

}  // namespace qv
