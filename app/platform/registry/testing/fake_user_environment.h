// A user environment for tests: the "Path" value lives in memory, and each write and announcement
// is counted.
#pragma once

#include "platform/registry/user_environment.h"

namespace qv {

class FakeUserEnvironment final : public UserEnvironment {
public:
    FakeUserEnvironment() = default;
    explicit FakeUserEnvironment(std::optional<StoredText> path) : m_path(std::move(path)) {}

    std::optional<StoredText> readPath() override;
    void writePath(const StoredText& value) override;
    void announceChange() override { ++m_announcements; }

    // When set, every read and write fails with this reason.
    void failWith(std::string reason) { m_failure = std::move(reason); }

    const std::optional<StoredText>& path() const { return m_path; }
    int writes() const { return m_writes; }
    int announcements() const { return m_announcements; }

private:
    void throwIfFailing() const;

    std::optional<StoredText> m_path;
    std::string m_failure;
    int m_writes = 0;
    int m_announcements = 0;
};

}  // namespace qv
