// The text forms of values inside log lines: lists as "[a, b]", maps as "{k: v, k2: v2}" and
// booleans as "true" and "false".
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/results/date_time.h"

namespace qz {

// "true" or "false".
std::string_view boolText(bool value);

// "[" + the items joined by ", " + "]".
std::string listText(const std::vector<std::string>& items);
std::string listText(const std::vector<std::uint64_t>& items);
std::string listText(const std::vector<std::int64_t>& items);
// Date-times in formatDateTime form.
std::string listText(const std::vector<DateTime>& items);

// "{" + the pairs written "key: value", joined by ", ", + "}"; pairs keep their order.
std::string mapText(const std::vector<std::pair<std::string, std::string>>& pairs);
std::string mapText(const std::map<std::string, std::string>& pairs);

}  // namespace qz
