// The files of a walk's source, reached at action time with the walk's own guarantees: every
// directory on the way is opened below the source directory's descriptor through a cursor, so no
// symbolic link on the way to a file is ever followed (not even one swapped in after the walk
// listed the file), and a file is opened without blocking and taken only when it is a regular
// file (a pipe put in its place cannot hold the run). A file source is reached by its path, as it
// was given.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "engine/walker/directory_cursor.h"
#include "engine/walker/unique_fd.h"

namespace qz {

// A source file opened for reading: its descriptor and its status.
struct SourceFile {
    UniqueFd fd;
    struct stat status {};
};

class SourceFiles {
public:
    // `source` is the walk's source; `directory` whether it is a directory.
    SourceFiles(std::string source, bool directory);

    // The descriptor the cursors open the files' directories below; -1 for a file source.
    int baseFd() const { return m_base.get(); }
    const std::string& source() const { return m_source; }
    bool isDirectory() const { return m_base.valid(); }

    // The directory that holds the file at `path` and the file's name in it, for the *at calls:
    // the descriptor is valid until the cursor's next call (AT_FDCWD and the whole path for the
    // source itself); -1 with `error` set to an errno value (ELOOP for a link on the way).
    int openParent(const std::string& path, DirectoryCursor& cursor, const char*& name, int& error) const;

    // Opens the file at `path` for reading as the walk found it (a link at its name is followed,
    // as the walk follows it); `cursor` is moved only where a link stands on the way or at the
    // name. "" on success, else the failure: "cannot open <shown>: ..."
    // (`shown` defaults to `path`).
    std::string openForReading(const std::string& path, DirectoryCursor& cursor, SourceFile& file,
                               std::string_view shown = {}) const;

    // Where a chain of links at `path` ends, as a path below the source ("a/b"), when every link
    // leads to a place inside the source; the path's own part below the source when it is no
    // link. 0, or an errno value: EXDEV when a link leads outside, ELOOP for a link on the way or
    // a chain past 40 links.
    int finalPathBelow(const std::string& path, DirectoryCursor& cursor, std::string& relative) const;

private:
    const std::string& realSource() const;

    std::string m_source;
    UniqueFd m_base;
    mutable std::string m_realSource;  // the source with its links resolved, once asked for
};

}  // namespace qz
