// The configuration file an event may name for itself.
#pragma once

#include <string>
#include <string_view>

namespace qv {

struct EventConfigFile {
    bool ok = false;
    std::string text;  // the file's YAML text when ok, else the error message
    std::string path;  // the file read ("" when the event named none)
};

// An empty (or blank) path is ok without a text: the holder's record is used. Otherwise the path
// must end with ".yaml" or ".yml" ("e: not yaml config file."), is resolved against the working
// directory when it starts with "." or has a leading home prefix expanded to `home`, and must name
// an existing file ("e: not exist config file."), whose whole text is returned.
EventConfigFile loadEventConfigFile(std::string_view configPath, std::string_view home);

}  // namespace qv
