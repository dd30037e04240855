// Registry tools for tests: a fixed "reg" path (run through a fake program runner) and an
// environment in memory.
#pragma once

#include "platform/registry/testing/fake_user_environment.h"
#include "platform/registry/registry_tools.h"

namespace qv {

class FakeRegistryTools final : public RegistryTools {
public:
    FakeRegistryTools() = default;
    explicit FakeRegistryTools(StoredText path) : m_environment(std::move(path)) {}

    QString regProgram() const override { return QStringLiteral("C:\\Windows\\System32\\reg.exe"); }
    UserEnvironment& userEnvironment() override { return m_environment; }

    FakeUserEnvironment& environment() { return m_environment; }

private:
    FakeUserEnvironment m_environment;
};

}  // namespace qv
