#include "online/person/person_state.h"

namespace qv {

QString describeState(const PersonState& state)
{
    switch (state.index()) {
    case 0:
        return QStringLiteral("PersonLoading");
    case 1:
        return QStringLiteral("PersonLoaded");
    default:
        return QStringLiteral("PersonFailed");
    }
}

QString describeEvent(const PersonEvent& event)
{
    switch (event.index()) {
    case 0:
        return QStringLiteral("PersonLoadRequested");
    case 1:
        return QStringLiteral("PersonFetchRequested");
    default:
        return QStringLiteral("PersonDeleteRequested");
    }
}

}  // namespace qv
