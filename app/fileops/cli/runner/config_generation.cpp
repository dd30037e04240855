// Writing the starting configuration file, created exclusively so that no file is replaced.
#include "cli/runner/config_generation.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "engine/config/config_record.h"
#include "engine/platform/path.h"
#include "engine/platform/write_all.h"
#include "engine/results/tool_error.h"

namespace qz {

namespace {

constexpr std::string_view kDefaultName = "qz.yaml";

}  // namespace

// An empty option, or a base name of "." or "..", falls back to the default name, so the file is
// never given a directory-like name.
std::string generatedConfigName(const std::string& configOption) {
    const std::string name = configOption.empty() ? std::string() : path::baseName(configOption);
    return name.empty() || name == "." || name == ".." ? std::string(kDefaultName) : name;
}

std::string writeStartingConfig(const std::string& directory, const std::string& name) {
    const std::string file = path::join(directory, name);
    std::string text = ConfigRecord{}.toYaml();
    // The text is made to end with a newline.
    if (!text.ends_with('\n')) text += '\n';
    // O_CREAT with O_EXCL fails with EEXIST if the name exists, even as a link, so no file is
    // replaced. O_NOFOLLOW refuses a symlink as the last component. Mode 0666 is narrowed by the
    // umask.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) {
        if (errno == EEXIST) throw ToolError("err: exists. " + file);
        throw ToolError("err: cannot create " + file + ": " + std::strerror(errno));
    }
    // The write error is taken from errno before close can change it. A close failure is reported
    // only when the write itself succeeded.
    int error = writeAll(fd, text) ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(file.c_str());
        throw ToolError("err: cannot write " + file + ": " + std::strerror(error));
    }
    return file;
}

}  // namespace qz
