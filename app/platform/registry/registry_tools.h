// The platform service behind the Explorer context-menu entry and the user's PATH: the absolute path
// of the system's "reg" program (never one found in the current folder or on PATH) and the user's
// stored environment. Only Windows provides it; elsewhere the service is absent.
#pragma once

#include <QString>

namespace qv {

class UserEnvironment;

class RegistryTools {
public:
    virtual ~RegistryTools() = default;

    // The full path of "reg.exe" in the system directory.
    virtual QString regProgram() const = 0;
    // The user's stored environment variables.
    virtual UserEnvironment& userEnvironment() = 0;
};

}  // namespace qv
