// Names of entry types.
#include "engine/results/entry_stat.h"

namespace qz {

// Each case returns the enumerator's own spelling, so EntryType::unixDomainSock gives
// "unixDomainSock", not a shortened form.
std::string_view entryTypeName(EntryType type) {
    switch (type) {
    case EntryType::file:
        return "file";
    case EntryType::directory:
        return "directory";
    case EntryType::link:
        return "link";
    case EntryType::unixDomainSock:
        return "unixDomainSock";
    case EntryType::pipe:
        return "pipe";
    case EntryType::notFound:
        return "notFound";
    case EntryType::other:
        return "other";
    }
    // Reached only for a value outside the seven enumerators, such as a cast integer, which then
    // reads as "other".
    return "other";
}

}  // namespace qz
