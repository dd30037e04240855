// The processor architecture in the names the application's downloads use ("x64", "x86",
// "arm64"), read from the device information's build label and, when that names none, from the
// environment's PROCESSOR_ARCHITECTURE.
#pragma once

#include "engine/platform/environment.h"
#include "platform/device_info/info_map.h"

#include <QString>

namespace qv {

struct ArchDetection {
    QString arch;    // "x64", "x86" or "arm64"
    QString source;  // the text it was read from
    bool operator==(const ArchDetection&) const = default;
};

// Throws std::invalid_argument when the device information has no "buildLabEx" text (a failed
// device-information reader).
ArchDetection detectArch(const InfoMap& deviceInfo, const qz::VariableMap& environment = {});

}  // namespace qv
