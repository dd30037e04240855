// The search of one text file: read once, in blocks of whole lines (line mode) or as one text
// (whole-text mode), decoded as UTF-8, matched, and, when a replacement matched, written back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/regex/reg_exp.h"
#include "engine/text/utf8.h"
#include "engine/search/file_parts.h"
#include "engine/search/literal_finder.h"
#include "engine/search/piece_pool.h"
#include "engine/search/reuse_pool.h"
#include "engine/search/run_finder.h"
#include "engine/search/search_output.h"
#include "engine/walker/directory_cursor.h"
#include "engine/walker/source_files.h"

namespace qz {

class FileSearcher;

// Line mode reads a file in blocks of this many bytes (more only for a line longer than a block):
// small enough to stay in the cache while they are checked and matched.
inline constexpr std::size_t kSearchBlockSize = std::size_t{128} << 10;
// A read buffer has this many bytes more than a block, so that the block can begin where reads
// into it are copied fastest.
inline constexpr std::size_t kReadSlack = 64;

// How a line-mode search without a replacement spreads a large file over several threads: in
// parts of about `partSize` bytes, each searched by a searcher of `searchers`, run by `share`
// (which calls part(i) for every i below count, on whatever threads, and returns when all have
// returned). A file of fewer than two parts is searched whole.
struct PartSharing {
    std::uint64_t partSize = std::uint64_t{1} << 20;
    ReusePool<FileSearcher>* searchers = nullptr;
    std::function<void(std::size_t count, const std::function<void(std::size_t)>& part)> share;
};

// What every file of one search shares.
struct SearchPlan {
    std::string action = "search";
    const RegExp* regExp = nullptr;  // RegExpSubject::lines in line mode, ::text otherwise
    bool lineByLine = true;
    bool replacing = false;
    std::string replacement;
    // In line mode, texts of which every matching line holds one (RegExp::requiredLiterals()); lines
    // without any are not matched at all.
    std::vector<std::string> literals;
    bool caselessLiterals = false;  // the literals of a case-insensitive expression
    // In line mode, a run of bytes every matching line holds (RegExp::requiredRun()); used when
    // there are no literals and it is long enough to skip by: lines without it are not matched.
    ByteRun run;
    const PartSharing* parts = nullptr;  // none: every file is searched whole by one thread
    // Of kSearchBlockSize + kReadSlack bytes, one per searcher; none: each makes its own.
    PiecePool* readBlocks = nullptr;
    // Where the files are opened (and replaced) below the walk's source; none: by their paths.
    const SourceFiles* source = nullptr;
};

enum class FileSearchOutcome {
    done,           // read to its end (and written back, when a replacement matched)
    readFailed,     // could not be read or decoded; not written
    matchFailed,    // a match went past the backtracking or memory limit; not written
    replaceFailed,  // a replacement matched but the file could not be written; it is unchanged
    tooLarge,       // larger than the size limit given: nothing was read or written
};

// Searches files one after another with its own matcher and buffers; one per thread.
class FileSearcher {
public:
    explicit FileSearcher(const SearchPlan& plan);

    // Searches the file at `path`; its lines name it `shownPath`. Writes the "i, L:" lines and
    // the failure lines of the file to `out`. A file of more than `sizeLimit` bytes is left alone.
    FileSearchOutcome search(const std::string& path, const std::string& shownPath, SearchOutput& out,
                             std::uint64_t sizeLimit = std::numeric_limits<std::uint64_t>::max());

    // In line mode: searches the lines of `part` of the open file `fd` (of `fileSize` bytes when it
    // was opened), numbered from `firstLine`. `lineEnds` becomes the number of line ends in a part
    // that is not the last.
    FileSearchOutcome searchPart(int fd, std::uint64_t fileSize, const FilePart& part, const std::string& path,
                                 const std::string& shownPath, std::uint64_t firstLine, SearchOutput& out,
                                 std::uint64_t& lineEnds);

private:
    void start(const std::string& path, const std::string& shownPath);
    bool searchLines(int fd, SearchOutput& out);
    bool searchInParts(int fd, SearchOutput& out);
    bool searchText(int fd, SearchOutput& out);
    bool scanBlock(std::string_view block, bool last, SearchOutput& out);
    bool scanBlockForCandidates(std::string_view block, bool last, SearchOutput& out);
    bool scanBlockByExpression(std::string_view block, std::size_t position, bool last, SearchOutput& out);
    bool handleLine(std::string_view content, bool knownMatch, SearchOutput& out);
    void writeMatchLine(std::string_view label, std::string_view text, SearchOutput& out);
    void finishBlock(std::string_view block, std::size_t position, bool endsFile);
    std::uint64_t lineEndsBetween(std::string_view block, std::size_t from, std::size_t to) const;
    std::uint64_t feedsBefore(std::string_view block, std::size_t position) const;
    void keepLines(std::string_view lines, bool endsFile);
    bool fail(SearchOutput& out, const std::string& error);
    bool failMatch(SearchOutput& out);
    // What a search that read to its end (`read`) or stopped on a failure comes to.
    FileSearchOutcome outcomeOfRead(bool read) const;
    void releaseLargeBuffers();
    // Reads go to the searcher's block again.
    void useBlock();
    // Makes the buffer `size` bytes long, keeping its first `keep` bytes.
    void growBuffer(std::size_t size, std::size_t keep);

    // What one part of a file searched in parts found.
    struct PartFound {
        PartLines lines;
        std::uint64_t lineEnds = 0;
        FileSearchOutcome outcome = FileSearchOutcome::done;
    };

    const SearchPlan& m_plan;
    RegExpMatcher m_matcher;
    const SourceFiles m_byPath{"", false};  // the plan's source when it has none
    const SourceFiles& m_source;
    DirectoryCursor m_cursor;  // to the directory of the last file opened
    char* m_buffer = nullptr;  // line mode: where the block being read goes, m_block or m_grown
    std::size_t m_bufferSize = 0;
    char* m_block = nullptr;  // kSearchBlockSize bytes from the plan's pool, or m_ownBlock
    std::unique_ptr<char[]> m_ownBlock;
    std::unique_ptr<char[]> m_grown;              // for a line longer than a block
    std::vector<LiteralFinder> m_finders;         // one per literal of the plan
    std::vector<std::size_t> m_literalPositions;  // the next place of each literal in the block
    std::optional<RunFinder> m_runFinder;         // for the plan's run, when it is searched for
    FeedTable m_feeds;                            // of the block being scanned
    std::string m_text;                           // whole-text mode: the file's text
    std::string m_content;                        // with a replacement: the new content
    std::vector<PartFound> m_partsFound;          // of the round of parts being searched
    std::string m_path;
    std::string m_shownPath;
    std::uint64_t m_fileSize = 0;    // when it was opened
    std::uint64_t m_begin = 0;       // where reading starts
    std::uint64_t m_partEnd = 0;     // where it ends, for a part that is not the file's last
    std::uint64_t m_lineNumber = 0;  // the number of the line at the scan position
    bool m_replaced = false;
    bool m_matchFailed = false;
    std::uint64_t m_matchedLines = 0;  // of the file, written
    // Lines of the file matched alone (they held a literal or the run), and those that did not match.
    std::uint64_t m_runLines = 0;
    std::uint64_t m_runMisses = 0;
};

}  // namespace qz
