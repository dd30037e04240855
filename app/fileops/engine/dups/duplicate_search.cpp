// Duplicate search in stages, each narrowing the files the next one reads: sizes, a first-block
// checksum for larger files, the whole-file checksum, then a byte comparison with the group's
// first file. Each stage runs on all cores.
#include "engine/dups/duplicate_search.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/actions/parallel_for.h"
#include "engine/hash/file_reading.h"

namespace qz {

namespace {

constexpr std::uint64_t kFirstBlock = 4096;
// Smaller files cost about as much to read whole as to read a first block.
constexpr std::uint64_t kSplitAbove = 4 * kFirstBlock;

// The bytes of one file, shared by all its hard links.
struct Content {
    std::size_t path = 0;  // the index of the record read for it
    std::uint64_t size = 0;
    std::vector<std::size_t> records;
    std::uint64_t key = 0;  // the first-block checksum, then the whole-file checksum
    std::string error;
};

// Contents that may still hold the same bytes.
using Bucket = std::vector<std::size_t>;

class Search {
public:
    Search(const std::vector<DuplicateCandidate>& files, const SourceFiles* source)
        : m_files(files), m_source(source) {}

    DuplicateSearch run() {
        bucketBySize();
        hashStage(true);
        hashStage(false);
        confirm();
        return finish();
    }

private:
    std::size_t recordCount(const Bucket& bucket) const {
        std::size_t count = 0;
        for (std::size_t c : bucket) count += m_contents[c].records.size();
        return count;
    }

    void bucketBySize() {
        std::unordered_map<std::uint64_t, std::vector<std::size_t>> bySize;
        for (std::size_t i = 0; i < m_files.size(); ++i) bySize[m_files[i].size].push_back(i);
        for (auto& [size, records] : bySize) {
            if (records.size() < 2) continue;
            if (size == 0) {  // nothing to read: all empty files hold the same (no) bytes
                m_result.groups.push_back({0, std::move(records)});
                continue;
            }
            std::unordered_map<std::uint64_t, std::unordered_map<std::uint64_t, std::size_t>> byInode;
            Bucket bucket;
            for (std::size_t record : records) {
                const DuplicateCandidate& file = m_files[record];
                auto [at, added] = byInode[file.device].try_emplace(file.inode, m_contents.size());
                if (added) {
                    m_contents.push_back(Content{record, size, {}, 0, {}});
                    bucket.push_back(at->second);
                }
                m_contents[at->second].records.push_back(record);
            }
            m_buckets.push_back(std::move(bucket));
        }
    }

    // Computes the key of every content of the buckets that need it, then splits the buckets by
    // key, dropping unreadable contents and buckets left with a single record.
    void hashStage(bool firstBlockOnly) {
        std::vector<std::size_t> work;
        for (const Bucket& bucket : m_buckets) {
            if (firstBlockOnly && (bucket.size() < 2 || m_contents[bucket[0]].size <= kSplitAbove)) continue;
            work.insert(work.end(), bucket.begin(), bucket.end());
        }
        // Largest first, so that one big file does not finish last on its own.
        std::sort(work.begin(), work.end(),
                  [this](std::size_t a, std::size_t b) { return m_contents[a].size > m_contents[b].size; });
        const std::uint64_t limit = firstBlockOnly ? kFirstBlock : UINT64_MAX;
        parallelFor(work.size(), [&](std::size_t i) {
            Content& content = m_contents[work[i]];
            const std::string& path = m_files[content.path].path;
            SourceFile file;
            FileCrc crc;
            crc.error = open(path, file);
            if (crc.error.empty()) crc = crc64OfFile(file.fd.get(), path, limit);
            content.key = crc.crc;
            content.error = std::move(crc.error);
        });
        if (firstBlockOnly && work.empty()) return;

        std::vector<Bucket> refined;
        for (const Bucket& bucket : m_buckets) {
            if (firstBlockOnly && (bucket.size() < 2 || m_contents[bucket[0]].size <= kSplitAbove)) {
                refined.push_back(bucket);
                continue;
            }
            std::unordered_map<std::uint64_t, Bucket> byKey;
            std::vector<std::uint64_t> keyOrder;
            for (std::size_t c : bucket) {
                if (!m_contents[c].error.empty()) continue;
                Bucket& same = byKey[m_contents[c].key];
                if (same.empty()) keyOrder.push_back(m_contents[c].key);
                same.push_back(c);
            }
            for (std::uint64_t key : keyOrder) {
                if (recordCount(byKey[key]) >= 2) refined.push_back(std::move(byKey[key]));
            }
        }
        m_buckets = std::move(refined);
    }

    // Compares every content of a bucket with its first one in parallel; the rare leftovers
    // (checksum collisions, files that changed or vanished meanwhile) are sorted out one by one.
    void confirm() {
        std::vector<std::pair<std::size_t, std::size_t>> pairs;  // (bucket, position in it)
        for (std::size_t b = 0; b < m_buckets.size(); ++b) {
            for (std::size_t j = 1; j < m_buckets[b].size(); ++j) pairs.emplace_back(b, j);
        }
        std::vector<ContentComparison> compared(pairs.size());
        parallelFor(pairs.size(), [&](std::size_t i) {
            const Bucket& bucket = m_buckets[pairs[i].first];
            compared[i] = compare(bucket[0], bucket[pairs[i].second]);
        });

        std::size_t next = 0;
        for (const Bucket& bucket : m_buckets) {
            const std::size_t first = bucket[0];
            std::vector<Bucket> classes(1);
            std::vector<std::size_t> pending;
            for (std::size_t j = 1; j < bucket.size(); ++j) {
                const ContentComparison& result = compared[next++];
                if (result.failed == 1 && m_contents[first].error.empty()) m_contents[first].error = result.error;
                if (result.failed == 2) {
                    m_contents[bucket[j]].error = result.error;
                } else if (result.equal) {
                    classes[0].push_back(bucket[j]);
                } else {
                    pending.push_back(bucket[j]);
                }
            }
            if (m_contents[first].error.empty()) classes[0].insert(classes[0].begin(), first);
            if (classes[0].empty()) classes.clear();
            for (std::size_t c : pending) place(c, classes);
            for (const Bucket& same : classes) addGroup(same);
        }
    }

    // Puts a content into the class whose first member has its bytes, or into a new class.
    void place(std::size_t content, std::vector<Bucket>& classes) {
        for (Bucket& same : classes) {
            while (!same.empty()) {
                const ContentComparison result = compare(same.front(), content);
                if (result.failed == 1) {
                    m_contents[same.front()].error = result.error;
                    same.erase(same.begin());
                    continue;
                }
                if (result.failed == 2) {
                    m_contents[content].error = result.error;
                    return;
                }
                if (result.equal) {
                    same.push_back(content);
                    return;
                }
                break;
            }
        }
        std::erase_if(classes, [](const Bucket& same) { return same.empty(); });
        classes.push_back({content});
    }

    // Opens a file below the source; "" or the failure.
    std::string open(const std::string& path, SourceFile& file) const {
        if (m_source == nullptr) return {};          // opened by its path where it is read
        DirectoryCursor cursor(m_source->baseFd());  // used only where a link stands on the way
        return m_source->openForReading(path, cursor, file);
    }

    ContentComparison compare(std::size_t a, std::size_t b) const {
        const std::string& first = m_files[m_contents[a].path].path;
        const std::string& second = m_files[m_contents[b].path].path;
        ContentComparison result;
        SourceFile one;
        SourceFile other;
        if (result.error = open(first, one); !result.error.empty()) {
            result.failed = 1;
        } else if (result.error = open(second, other); !result.error.empty()) {
            result.failed = 2;
        } else {
            result = compareFileContents(one.fd.get(), first, other.fd.get(), second);
        }
        return result;
    }

    void addGroup(const Bucket& same) {
        if (recordCount(same) < 2) return;
        DuplicateGroup group{m_contents[same.front()].key, {}};
        for (std::size_t c : same) {
            group.members.insert(group.members.end(), m_contents[c].records.begin(), m_contents[c].records.end());
        }
        std::sort(group.members.begin(), group.members.end());
        m_result.groups.push_back(std::move(group));
    }

    DuplicateSearch finish() {
        for (const Content& content : m_contents) {
            if (content.error.empty()) continue;
            for (std::size_t record : content.records) m_result.unreadable.push_back({record, content.error});
        }
        std::sort(m_result.unreadable.begin(), m_result.unreadable.end(),
                  [](const UnreadableFile& a, const UnreadableFile& b) { return a.index < b.index; });
        std::sort(m_result.groups.begin(), m_result.groups.end(),
                  [](const DuplicateGroup& a, const DuplicateGroup& b) { return a.members[0] < b.members[0]; });
        return std::move(m_result);
    }

    const std::vector<DuplicateCandidate>& m_files;
    const SourceFiles* m_source;
    std::vector<Content> m_contents;
    std::vector<Bucket> m_buckets;
    DuplicateSearch m_result;
};

}  // namespace

DuplicateSearch searchDuplicates(const std::vector<DuplicateCandidate>& files, const SourceFiles* source) {
    return Search(files, source).run();
}

}  // namespace qz
