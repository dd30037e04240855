// Date-times written in ISO 8601 forms, as the command line's time bounds take them.
#pragma once

#include <optional>
#include <string_view>

#include "engine/results/date_time.h"

namespace qz {

// Reads "20240101", "2024-01-01", "20240101T120000", "2024-01-01 12:00:00",
// "2024-01-01T12:00:00.123" and the like: a year of 4 to 6 digits (with an optional sign),
// month and day, optionally "T" or a blank and hours, minutes, seconds and a fraction (",", or
// "."; digits past the sixth are dropped), each separator optional. Without a zone the time is
// local; "Z" or an offset ("+05:30", "-0800", "+05") makes it UTC shifted by that offset.
// Fields out of range carry over ("2024-02-30" is 1 March). None for any other text.
std::optional<DateTime> parseIsoDateTime(std::string_view text);

}  // namespace qz
