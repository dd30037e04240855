// Job schedule presets and the cron-expression text test.
#include "engine/config/config_sections.h"

#include <array>
#include <utility>

namespace qz {

namespace {

// In JobTime order; three of the texts end with a blank, which is part of the preset.
constexpr std::array<std::string_view, 14> kJobTimeExpressions = {
    "0 * * * *",   "0 0 * * *",   "0 0 * * 0",   "0 0 1 * *",   "0 0 1 1 *",   "0 12 * * *",  "0 13 * * * ",
    "0 15 * * * ", "0 16 * * * ", "*/1 * * * *", "*/2 * * * *", "*/3 * * * *", "*/5 * * * *", "",
};
static_assert(kJobTimeExpressions.size() == EnumTraits<JobTime>::names.size());

bool isTrimmedSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

std::string_view jobTimeExpression(JobTime time) { return kJobTimeExpressions[static_cast<std::size_t>(time)]; }

bool isCronExpressionText(std::string_view text) {
    while (!text.empty() && isTrimmedSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isTrimmedSpace(text.back())) text.remove_suffix(1);
    std::size_t parts = 1;
    for (const char c : text) {
        if (c == ' ') {
            ++parts;
        } else if (!(c == '*' || c == '/' || c == '-' || c == ',' || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return parts >= 5;
}

JobSection defaultJobSection(std::string logpath) {
    JobSection job;
    job.expression = std::string(jobTimeExpression(JobTime::daily));
    job.logpath = std::move(logpath);
    return job;
}

}  // namespace qz
