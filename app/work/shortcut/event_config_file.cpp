// Reading an event's own configuration file.
#include "work/shortcut/event_config_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/home_path.h"
#include "engine/vars/text_scan.h"
#include "work/shortcut/relative_path.h"

namespace qv {

namespace {

// Builds a failed result; the path stays empty when the failure comes before the path is resolved.
EventConfigFile failure(std::string message, std::string path = {})
{
    return {false, std::move(message), std::move(path)};
}

}  // namespace

EventConfigFile loadEventConfigFile(std::string_view configPath)
{
    const std::string_view trimmed = qz::trimAscii(configPath);
    // A blank path is success with no text and no path, so the event has no file of its own.
    if (trimmed.empty())
        return {true, {}, {}};
    // The suffix test is case-sensitive and runs before resolving, so "a.YAML" fails here.
    if (!trimmed.ends_with(".yaml") && !trimmed.ends_with(".yml"))
        return failure("e: not yaml config file.");

    // Any leading dot, as in "./a.yaml" or ".a.yaml", resolves against the working directory.
    const std::string path =
        trimmed.starts_with('.') ? resolveRelativeToCwd(trimmed) : qz::expandHomePrefix(trimmed);
    std::error_code error;
    // A directory with a YAML name is not a configuration file either.
    if (!std::filesystem::is_regular_file(path, error))
        return failure("e: not exist config file.", path);

    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    if (file.is_open())
        text << file.rdbuf();
    if (!file.is_open() || file.bad())
        return failure("e: cannot read config file.", path);
    return {true, text.str(), path};
}

}  // namespace qv
