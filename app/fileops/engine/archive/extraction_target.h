// Writes archive entries into a target directory. Below the target every directory is opened
// without following links, so a link already in the target never leads a write outside it. A file
// whose name is free is created under it (and removed again when its content fails); one that
// replaces an existing entry is written under a temporary name and renamed over it when complete.
// Destinations outside the target (absolute names restored where they came from) use ordinary path
// calls.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/archive/temp_file.h"

namespace qz {

class ArchiveReader;

class ExtractionTarget {
public:
    explicit ExtractionTarget(std::string target);
    ~ExtractionTarget();
    ExtractionTarget(const ExtractionTarget&) = delete;
    ExtractionTarget& operator=(const ExtractionTarget&) = delete;

    enum class Outcome {
        written,        // done; `status` holds the new entry's status
        createFailed,   // the entry (or a parent directory) could not be created; `error` says why
        writeFailed,    // the file was created but its content could not be written; `error` says why
        damaged,        // the archive's content of the file is damaged; the file was removed, `error` says why
        archiveFailed,  // the archive could not be read further; `error` says why
    };

    // What the archive records of a regular file.
    struct FileHeader {
        mode_t perm = 0;
        std::int64_t size = -1;  // -1 when not recorded
    };

    // Writes a regular file to `destination`, creating missing parent directories: its whole
    // content `content` when given (read from a damaged entry when `damage` is not ""), else the
    // reader's current entry as the reader gives it. A damaged content leaves no file behind.
    Outcome writeFile(const std::string& destination, const FileHeader& header, const std::vector<char>* content,
                      const std::string& damage, ArchiveReader& reader, struct stat& status, std::string& error);

    // Creates the directory `destination` with its missing parents.
    Outcome makeDirectory(const std::string& destination, struct stat& status, std::string& error);

private:
    // The open directory for `parts` below the target (created when missing), or -1 with `error`.
    int openBelowTarget(const std::vector<std::string>& parts, std::size_t count, std::string& error);
    // The open parent of `destination` and the name in it, or -1 with `error`.
    int openParent(const std::string& destination, std::string& name, bool& owned, std::string& error);
    bool openTarget(std::string& error);
    void closeCursor(std::size_t keep);

    std::string m_target;  // normalised
    TempNames m_tempNames;
    int m_targetFd = -1;
    // The directories below the target opened last: names and descriptors, outermost first.
    std::vector<std::pair<std::string, int>> m_cursor;
};

}  // namespace qz
