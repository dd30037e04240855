// The state holder of one account page's profile: loads it (cache first, or from the server) and
// closes the account. Answers that come after the holder is gone are dropped; the work behind them
// (the deletion, the cache) finishes all the same.
#pragma once

#include "core/base/state_holder.h"
#include "online/person/person_repository.h"
#include "online/person/person_state.h"

namespace qv {

class PersonBloc final : public StateHolder<PersonState, PersonEvent> {
public:
    explicit PersonBloc(PersonService service, StateObserver* observer = nullptr, QObject* parent = nullptr);

protected:
    void handle(const PersonEvent& event) override;

private:
    void onPersonLoad(bool refresh);
    void onPersonDelete(const PersonDeleteRequested& request);
    void publish(PersonState state) { emitState(std::move(state)); }

    PersonService m_service;
};

}  // namespace qv
