// The file-type groups the work screens' file choosers offer.
#pragma once

#include "platform/file_dialogs/file_dialogs.h"

#include <optional>

namespace qv {

// All eleven groups, in order: all files, pdf, image, audio, video, tape archive, gzip compressed
// tar archive, gzip compressed archive, zip, bzip2 and xz compressed tar archives.
QList<FileTypeGroup> allFileTypeGroups();

// The groups of the path box's chooser: the first eight, then the zip, bzip2 and xz groups when
// `archiveTypes` holds "zip", "tbz" or "tar.bz2", "txz" or "tar.xz".
QList<FileTypeGroup> pathBoxFileTypeGroups(const std::optional<QStringList>& archiveTypes);

}  // namespace qv
