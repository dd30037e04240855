// Buffered search lines come back exactly as a logger would have been given them one by one:
// in order, each kind to its own call, and written lines only in whole lines, across chunk ends
// and for lines longer than a chunk.
#include "engine/search/search_output.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qz {
namespace {

// Records each call: the kind and the text ("w" for writeLines, whose text keeps its "\n"s).
class RecordingLogger : public ToolLogger {
public:
    void writeLine(std::string_view text) override { calls.push_back("l " + std::string(text) + "\n"); }
    void writeLines(std::string_view lines) override { calls.push_back("w " + std::string(lines)); }
    void detailLine(std::string_view text) override { calls.push_back("d " + std::string(text)); }
    void errorLine(std::string_view text) override { calls.push_back("e " + std::string(text)); }
    void write(std::string_view) override { FAIL() << "raw text"; }
    std::shared_ptr<ToolProgress> progress(std::string_view) override { return nullptr; }
    void cancelProgress() override {}

    std::vector<std::string> calls;
};

enum class Put { write, match, detail, error };
struct Line {
    Put put;
    std::size_t size;  // of the text
};

struct Case {
    const char* name;
    std::vector<Line> lines;
};

const Case kCases[] = {
    {"nothing", {}},
    {"one match", {{Put::match, 10}}},
    {"a detail and an error between written lines",
     {{Put::write, 5}, {Put::match, 3}, {Put::detail, 4}, {Put::match, 0}, {Put::error, 6}, {Put::error, 2}}},
    {"short lines past the first kilobyte",
     {{Put::match, 300}, {Put::write, 300}, {Put::match, 300}, {Put::match, 300}, {Put::error, 1}, {Put::match, 300}}},
    {"lines that fill a chunk and go on in the next",
     {{Put::match, 9000},
      {Put::match, 9000},
      {Put::match, 9000},
      {Put::match, 9000},
      {Put::write, 9000},
      {Put::match, 1}}},
    {"a line of exactly a chunk", {{Put::write, 10}, {Put::write, kTextChunkSize - 1}, {Put::write, 10}}},
    {"lines longer than a chunk",
     {{Put::match, 100},
      {Put::match, 3 * kTextChunkSize},
      {Put::write, kTextChunkSize},
      {Put::match, 100},
      {Put::detail, 2 * kTextChunkSize},
      {Put::match, 50}}},
};

std::string textOf(std::size_t size, std::size_t seed) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) text += static_cast<char>('a' + (i * 7 + seed) % 26);
    return text;
}

TEST(BufferedOutputTest, ReplaysTheLinesInOrderAndWrittenLinesWhole) {
    PiecePool chunks(kTextChunkSize);
    BufferedOutput out(chunks);
    for (int round = 0; round < 2; ++round) {  // the second round on chunks given back by clear()
        for (const Case& c : kCases) {
            SCOPED_TRACE(c.name);
            std::string expectedWritten;
            std::vector<std::string> expectedOthers;
            for (std::size_t i = 0; i < c.lines.size(); ++i) {
                const std::string text = textOf(c.lines[i].size, i);
                switch (c.lines[i].put) {
                case Put::write:
                    out.writeLine(text);
                    expectedWritten += text + "\n";
                    break;
                case Put::match:
                    out.matchLine(i + 1, ", I:", text, "p");
                    appendMatchLine(expectedWritten, i + 1, ", I:", text, "p");
                    expectedWritten += "\n";
                    break;
                case Put::detail:
                    out.detailLine(text);
                    expectedOthers.push_back("d " + text);
                    break;
                case Put::error:
                    out.errorLine(text);
                    expectedOthers.push_back("e " + text);
                    break;
                }
                // Order across kinds: the written lines so far come before a detail or error line.
                if (c.lines[i].put == Put::detail || c.lines[i].put == Put::error) {
                    expectedOthers.back() = expectedWritten + "|" + expectedOthers.back();
                }
            }
            RecordingLogger logger;
            out.replay(logger);
            std::string written;
            std::vector<std::string> others;
            for (const std::string& call : logger.calls) {
                if (call[0] == 'w') {
                    const std::string lines = call.substr(2);
                    EXPECT_TRUE(!lines.empty() && lines.back() == '\n') << "a piece that is not whole lines";
                    written += lines;
                } else {
                    EXPECT_NE(call[0], 'l');
                    others.push_back(written + "|" + call);
                }
            }
            EXPECT_EQ(written, expectedWritten);
            EXPECT_EQ(others, expectedOthers);
            out.clear();
        }
    }
}

TEST(BufferedOutputTest, ManyLinesGoOutAPieceOfMemoryAtATime) {
    BufferedOutput out;
    for (int i = 0; i < 1000; ++i) out.matchLine(static_cast<std::uint64_t>(i) + 1, ", I:", "text", "f");
    RecordingLogger logger;
    out.replay(logger);
    // 22 to 25 bytes a line: the first kilobyte, then one chunk.
    ASSERT_EQ(logger.calls.size(), 2u);
    EXPECT_EQ(logger.calls[0].substr(0, 22), "w i, L:1, I:text, F:f\n");
}

}  // namespace
}  // namespace qz
