/*
 * Keeps the Path value in memory. Once a failure reason is set, both reads and writes throw
 * RegistryError, and a write is counted only when it succeeds.
 */
#include "platform/registry/testing/fake_user_environment.h"

namespace qv {

std::optional<StoredText> FakeUserEnvironment::readPath()
{
    throwIfFailing();
    return m_path;
}

void FakeUserEnvironment::writePath(const StoredText& value)
{
    throwIfFailing();
    m_path = value;
    ++m_writes;
}

void FakeUserEnvironment::throwIfFailing() const
{
    if (!m_failure.empty())
        throw RegistryError(m_failure);
}

}  // namespace qv
