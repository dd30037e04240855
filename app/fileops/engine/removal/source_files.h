// The files of a removal's source, reached below the source directory's descriptor through a
// cursor, so that no symbolic link on the way to a file is ever followed (not even one swapped in
// after the walk listed the file). A file source is reached by its path, as it was given.
#pragma once

#include <string>
#include <string_view>

#include "engine/removal/deferred_release.h"
#include "engine/removal/directory_cursor.h"
#include "engine/removal/directory_removal.h"

namespace qz {

class SourceFiles {
public:
    // `source` is the walk's source; `directory` whether it is a directory.
    SourceFiles(const std::string& source, bool directory);

    // The descriptor the cursors open the files' directories below; -1 for a file source.
    int baseFd() const { return m_base.get(); }

    // The directory that holds the file at `path` and the file's name in it, for the *at calls:
    // the descriptor is valid until the cursor's next call (AT_FDCWD and the whole path for the
    // source itself); -1 with `error` set to an errno value (ELOOP for a link on the way).
    int openParent(const std::string& path, DirectoryCursor& cursor, const char*& name, int& error) const;

    // Deletes the file at `path`: 0, or the errno value of the failed deletion. `release`, when
    // given, frees the file's storage after the deletion returns.
    int remove(const std::string& path, DirectoryCursor& cursor, DeferredRelease* release) const;

private:
    const std::string& m_source;
    UniqueFd m_base;
};

}  // namespace qz
