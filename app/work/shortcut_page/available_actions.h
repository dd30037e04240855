// The file actions the quick-actions page offers.
#pragma once

#include "engine/results/enums.h"

#include <QString>

#include <vector>

namespace qv {

// list and search, then each action the stored plugins text names (parts split at ",", trimmed),
// in the stored order and once each; every action but idle when nothing is stored.
std::vector<qz::PathAction> availableActions(const QString& plugins);

}  // namespace qv
