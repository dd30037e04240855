// The Windows registry tools: "reg.exe" from the system directory and HKCU\Environment through the
// registry API, with WM_SETTINGCHANGE sent after a change.
#pragma once

#ifdef _WIN32

#include "platform/registry/registry_tools.h"
#include "platform/registry/windows_user_environment.h"

namespace qv {

class WindowsRegistryTools final : public RegistryTools {
public:
    QString regProgram() const override;
    UserEnvironment& userEnvironment() override { return m_environment; }

private:
    WindowsUserEnvironment m_environment;
};

}  // namespace qv

#endif
