// Reading an event's own configuration file.
#include "work/quick_actions/event_config_file.h"

#include <filesystem>

#include "engine/config/config_error.h"
#include "engine/config/config_file.h"
#include "engine/platform/home_path.h"
#include "engine/text/text_scan.h"
#include "work/quick_actions/relative_path.h"

namespace qv {

namespace {

EventConfigFile failure(std::string message, std::string path = {})
{
    return {false, std::move(message), std::move(path)};
}

}  // namespace

EventConfigFile loadEventConfigFile(std::string_view configPath, std::string_view home)
{
    const std::string_view trimmed = qz::trimAscii(configPath);
    if (trimmed.empty())
        return {true, {}, {}};
    if (!trimmed.ends_with(".yaml") && !trimmed.ends_with(".yml"))
        return failure("e: not yaml config file.");

    const std::string path =
        trimmed.starts_with('.') ? resolveRelativeToCwd(trimmed) : qz::expandHomePrefix(trimmed, home);
    std::error_code error;
    // A directory with a YAML name is not a configuration file either.
    if (!std::filesystem::is_regular_file(path, error))
        return failure("e: not exist config file.", path);

    // The engine's reader takes the file only while it is regular and below its cap, so neither a
    // FIFO put in its place since nor a huge file can hold the window or fill the memory.
    try {
        return {true, qz::readConfigFile(path), path};
    } catch (const qz::ConfigError&) {
        return failure("e: cannot read config file.", path);
    }
}

}  // namespace qv
