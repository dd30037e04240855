// Cutting a large file into parts of whole lines that are searched on their own, and the lines
// a part found, kept until they can be written with the file's line numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/search/search_output.h"

namespace qz {

// The bytes [begin, end) of a file: whole lines, each part but the last ending with "\n".
struct FilePart {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    bool last = false;  // read on to the end of the file, wherever it is by then
};

// Cuts the first `size` bytes of the open file `fd` into parts of about `partSize` bytes, each
// cut made after the first "\n" at or after its place (a place with no "\n" in the next 64 KiB
// is left uncut). One part when the file cannot be read or is too small to cut.
std::vector<FilePart> cutIntoParts(int fd, std::uint64_t size, std::uint64_t partSize);

// The lines a part's search wrote, with the part's own line numbers.
class PartLines : public SearchOutput {
public:
    void writeLine(std::string_view text) override { add(Kind::write, 0, {}, text); }
    void matchLine(std::uint64_t lineNumber, std::string_view label, std::string_view text,
                   std::string_view path) override;
    void detailLine(std::string_view text) override { add(Kind::detail, 0, {}, text); }
    void errorLine(std::string_view text) override { add(Kind::error, 0, {}, text); }

    // Writes the lines to `out` in order, each match line numbered `lineOffset` further on.
    void replay(SearchOutput& out, std::uint64_t lineOffset) const;
    // Forgets the lines, keeping the memory.
    void clear();
    // The bytes of memory kept.
    std::size_t capacity() const { return m_text.capacity() + m_lines.capacity() * sizeof(Line); }

private:
    enum class Kind { write, match, detail, error };
    struct Line {
        Kind kind;
        std::uint64_t number;   // of a match line
        std::size_t begin;      // of its label and then its text in m_text
        std::size_t labelSize;  // of a match line
        std::size_t size;       // of the text
    };
    void add(Kind kind, std::uint64_t number, std::string_view label, std::string_view text);

    std::string m_text;
    std::string m_path;  // of the match lines
    std::vector<Line> m_lines;
};

}  // namespace qz
