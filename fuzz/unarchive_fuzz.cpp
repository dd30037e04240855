// Fuzzes unpacking archive bytes into a target directory. Besides not crashing: every entry that
// is written, or fails while being written, lies inside the target, and after the run the scratch
// directory holds nothing but the archive and the target, whose tree holds only plain files and
// directories. A file size limit stands in for a full disk, so compression bombs end in errors.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <archive_entry.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "engine/archive/archive_reader.h"
#include "engine/archive/archive_unpacker.h"
#include "fuzz_support.h"

using namespace qz;
using qz::fuzz::fail;

namespace {

class CheckingSink : public UnpackSink {
public:
    explicit CheckingSink(std::string target) : m_target(std::move(target)) {}

    void written(const std::string& destination, const struct stat&, bool) override { check(destination); }
    void failed(const std::string& destination, const std::string&, bool, archive_entry*) override {
        check(destination);
    }
    void refused(const std::string&) override {}
    void warned(const std::string&) override {}

private:
    void check(const std::string& destination) const {
        if (!fuzz::isWithin(destination, m_target)) fail("an entry was written outside the target: " + destination);
    }
    std::string m_target;
};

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
    const std::uint8_t choice = data[0];
    const std::string& scratch = fuzz::freshScratchDirectory();
    const std::string archive = scratch + "/input";
    const std::string target = scratch + "/target";
    {
        const int fd = ::open(archive.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, data + 1, size - 1) != static_cast<ssize_t>(size - 1)) fail("cannot write the input");
        ::close(fd);
    }

    ArchiveReader reader((choice & 1) != 0 ? ArchiveFormats::tarAndZip : ArchiveFormats::tar);
    if (reader.open(archive)) {
        const PlacementRule rule = (choice & 2) != 0 ? PlacementRule::contained : PlacementRule::relative;
        CheckingSink sink(target);
        std::string error;
        (void)unpackArchive(reader, target, rule, sink, error);
    }
    checkScratch(scratch, archive, target);
    return 0;
}
