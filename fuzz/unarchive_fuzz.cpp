// Fuzzes the unarchive and decompress actions on archive bytes: the bytes are written to a file
// source named like an archive and unpacked into a target directory. Besides not crashing: after
// the run the scratch directory holds nothing but the archive and the target, and the target's
// tree holds only plain files and directories, so nothing was written outside it and no link was
// made through which a later write could leave it. A file size limit stands in for a full disk,
// so compression bombs end in errors.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "engine/archive/unarchive_action.h"
#include "engine/compress/decompress_action.h"
#include "engine/loggers/sink_logger.h"
#include "engine/walker/file_walker.h"
#include "fuzz_support.h"

using namespace qz;
using qz::fuzz::fail;

namespace {

constexpr const char* kNames[] = {"in.tar",     "in.tgz", "in.tar.gz", "in.tbz",
                                  "in.tar.bz2", "in.txz", "in.zip",    "in.TGZ"};

void checkScratch(const std::string& scratch, const std::string& archive, const std::string& target) {
    for (const auto& entry : std::filesystem::directory_iterator(scratch)) {
        const std::string path = entry.path().string();
        if (path != archive && path != target) fail("something was written beside the target: " + path);
    }
    if (!std::filesystem::exists(target)) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(target)) {
        const auto type = entry.symlink_status().type();
        if (type != std::filesystem::file_type::regular && type != std::filesystem::file_type::directory) {
            fail("the target holds something other than files and directories: " + entry.path().string());
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Set on the first run, after the fuzzer has installed its own signal handlers.
    static const bool limited = [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16 << 20, 16 << 20};
        return setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }();
    if (!limited) fail("cannot limit the file size");
    if (size == 0) return 0;

    // The first byte picks the action (bit 0) and the archive's name (bits 1 to 3).
    const std::uint8_t choice = data[0];
    const std::string& scratch = fuzz::freshScratchDirectory();
    const std::string archive = scratch + "/" + kNames[(choice >> 1) & 7];
    const std::string target = scratch + "/target";
    const int fd = ::open(archive.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, data + 1, size - 1) != static_cast<ssize_t>(size - 1)) fail("cannot write the input");
    ::close(fd);

    ExitStatus exitStatus;
    WalkerOptions options;
    options.source = archive;
    options.threads = 1;
    FileWalker walker(std::move(options), exitStatus);
    ConsoleBufferLogger logger;
    walker.setLogger(logger);
    if ((choice & 1) == 0) {
        unarchiveSources(walker, target, true);
    } else {
        decompressArchives(walker, target, true);
    }
    checkScratch(scratch, archive, target);
    return 0;
}
