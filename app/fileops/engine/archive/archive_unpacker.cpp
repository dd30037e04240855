// The entry-by-entry unpacking loop.
#include "engine/archive/archive_unpacker.h"

#include <archive_entry.h>

#include "engine/archive/archive_reader.h"
#include "engine/archive/extraction_target.h"

namespace qz {

bool unpackArchive(ArchiveReader& reader, const std::string& target, PlacementRule rule, UnpackSink& sink,
                   std::string& error) {
    ExtractionTarget extraction(target);
    for (;;) {
        const ArchiveReader::Next next = reader.next();
        if (next == ArchiveReader::Next::end) return true;
        if (next == ArchiveReader::Next::failed) {
            error = reader.error();
            return false;
        }
        if (!reader.warning().empty()) sink.warned(reader.warning());

        archive_entry* entry = reader.entry();
        // Hard links carry a regular file type in some formats; they are links all the same.
        if (archive_entry_hardlink(entry) != nullptr) continue;
        const auto type = archive_entry_filetype(entry);
        const bool directory = type == AE_IFDIR;
        if (!directory && type != AE_IFREG) continue;

        const EntryPlacement placement = placeEntry(target, reader.entryName(), rule, directory);
        if (!placement.allowed) {
            sink.refused(placement.destination);
            continue;
        }
        struct stat status {};
        std::string entryError;
        const ExtractionTarget::Outcome outcome =
            directory ? extraction.makeDirectory(placement.destination, status, entryError)
                      : extraction.writeFile(placement.destination, reader, status, entryError);
        switch (outcome) {
        case ExtractionTarget::Outcome::written:
            sink.written(placement.destination, status, directory);
            break;
        case ExtractionTarget::Outcome::createFailed:
        case ExtractionTarget::Outcome::writeFailed:
            if (!sink.failed(placement.destination, entryError, outcome == ExtractionTarget::Outcome::writeFailed,
                             entry)) {
                return true;
            }
            break;
        case ExtractionTarget::Outcome::archiveFailed:
            error = entryError;
            return false;
        }
    }
}

}  // namespace qz
