#ifdef _WIN32

#include "platform/registry/windows_registry_tools.h"

#include "platform/registry/system_reg_path.h"

namespace qv {

QString WindowsRegistryTools::regProgram() const
{
    return QString::fromStdWString(systemRegPath());
}

}  // namespace qv

#endif
