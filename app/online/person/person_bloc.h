// The state holder of one account page's profile: loads it (cache first, or from the server) and
// closes the account. Answers that come after the holder is gone are dropped; the work behind them
// (the deletion, the cache) finishes all the same. One deletion at a time: a request while one runs
// is dropped, and a refused deletion gives back the last profile (or failure) shown.
#pragma once

#include "core/base/state_holder.h"
#include "online/person/person_repository.h"
#include "online/person/person_state.h"

#include <optional>

namespace qv {

class PersonBloc final : public StateHolder<PersonState, PersonEvent> {
public:
    explicit PersonBloc(PersonService service, StateObserver* observer = nullptr, QObject* parent = nullptr);

protected:
    void handle(const PersonEvent& event) override;

private:
    void onPersonLoad(bool refresh);
    void onPersonDelete(const PersonDeleteRequested& request);
    void publish(PersonState state);

    PersonService m_service;
    // The last state that was not PersonLoading, when there was one.
    std::optional<PersonState> m_settled;
    bool m_deleting = false;
};

}  // namespace qv
