/*
 * Tests the loggers against in-memory streams and buffers. Terminal loggers write to temporary
 * files that MemoryStream reads back, while ConsoleBufferLogger, TextBuffer and FileSinkLogger are
 * checked by the text they end up holding. The cases cover colour selection, which stream each
 * kind of line goes to, the 512-byte stack line, progress notes and the spinner, a reader copying
 * the buffer while a worker writes, incremental reads across a block edge and a clear, and the
 * rule that line operations escape control characters while write and writeLines pass text on
 * unchanged.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/loggers/ansi_style.h"
#include "engine/loggers/terminal_logger.h"
#include "engine/loggers/sink_logger.h"
#include "testing/line_diff.h"

namespace qz {
namespace {

// A FILE* that collects what is written to it (a temporary file, which every C runtime has).
class MemoryStream {
public:
    MemoryStream() : m_file(std::tmpfile()) {}
    ~MemoryStream() { std::fclose(m_file); }
    std::FILE* file() const { return m_file; }
    // Flushes, measures the file by its end position, reads it all from the start and then seeks
    // back to the end. Later writes by the logger therefore still append after what was read, and
    // text() can be called again.
    std::string text() {
        std::fflush(m_file);
        const long end = std::ftell(m_file);
        std::string data(static_cast<std::size_t>(end > 0 ? end : 0), '\0');
        std::rewind(m_file);
        data.resize(std::fread(data.data(), 1, data.size(), m_file));
        std::fseek(m_file, 0, SEEK_END);
        return data;
    }

private:
    std::FILE* m_file;
};

TEST(AnsiStyleTest, TwoHundredFiftySixColoursFollowTheTerminalAndItsVariables) {
    struct Case {
        bool ansi;
        bool wtSession;
        const char* term;
        bool expected;
    };
    // Each case feeds its three inputs straight to detail::supports256ColorsFor. A false ansi flag
    // gives false whatever the variables say, and a set WT_SESSION gives true without TERM. The
    // TERM rows expect plain xterm to be refused and both the 256color and the upper-case
    // truecolor names to be accepted.
    const Case kCases[] = {
        {false, true, "xterm-256color", false},  // not a terminal: never
        {true, true, nullptr, true},             // WT_SESSION, even empty
        {true, false, nullptr, false},           // TERM unset
        {true, false, "xterm", false},
        {true, false, "xterm-256color", true},
        {true, false, "XTERM-TRUECOLOR", true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.term == nullptr ? "(unset)" : c.term);
        EXPECT_EQ(detail::supports256ColorsFor(c.ansi, c.wtSession, c.term), c.expected);
    }
}

TEST(AnsiStyleTest, DisabledStyleWritesNoSequences) {
    const AnsiStyle off(false);
    EXPECT_EQ(off.reset(), "");
    EXPECT_EQ(off.red(), "");
    EXPECT_EQ(off.gray(), "");
    const AnsiStyle on(true);
    EXPECT_EQ(on.red(), "\033[31m");
    EXPECT_EQ(on.reset(), "\033[0m");
    // Either gray sequence is accepted, since the test does not fix which one the style picks; the
    // enabled red and reset are exact.
    EXPECT_TRUE(on.gray() == "\033[38;5;245m" || on.gray() == "\033[1;30m");
}

TEST(ConsoleLoggerTest, PlainRunShowsNoDetailLinesAndErrorsGoToStandardError) {
    MemoryStream out, err;
    // On a plain logger detailLine writes nothing, errorLine goes to the error stream, and write
    // adds no newline, hence "raw" with no line end.
    PlainConsoleLogger logger(AnsiStyle(false), out.file(), err.file());
    logger.writeLine("1 list a.txt");
    logger.detailLine("d, list, done.");
    logger.errorLine("e, list, error. boom");
    logger.write("raw");
    EXPECT_EQ(out.text(), "1 list a.txt\nraw");
    EXPECT_EQ(err.text(), "e, list, error. boom\n");
}

TEST(ConsoleLoggerTest, LinesWrittenAtOnceAreTheLinesOneByOne) {
    MemoryStream out, err;
    PlainConsoleLogger console(AnsiStyle(false), out.file(), err.file());
    console.writeLines("i, L:1, I:a, F:x\ni, L:2, I:, F:x\n");
    EXPECT_EQ(out.text(), "i, L:1, I:a, F:x\ni, L:2, I:, F:x\n");
    ConsoleBufferLogger buffer;  // through the line-by-line default, which ends a progress note
    auto note = buffer.progress("i, run");
    // writeLines ends the open note before appending, so hasProgress turns false and the block,
    // its empty line included, follows the note's head line as it is.
    buffer.writeLines("a\n\nb\n");
    EXPECT_FALSE(buffer.hasProgress());
    EXPECT_EQ(buffer.contents(), "i, run...\na\n\nb\n");
}

TEST(ConsoleLoggerTest, LinesOfEveryLengthGoOutWhole) {
    // Short lines are put together in a fixed buffer, long ones on the heap: both ends of it.
    struct Case {
        std::size_t length;
    };
    // The bytes written are prefix + text + suffix + newline, measured against the 512-byte stack
    // buffer. writeLine has no prefix or suffix, so 511 characters need 512 bytes and fit, while
    // 512 need 513 and go to the heap. errorLine adds the 5-byte red and the 4-byte reset, so 502
    // is the last length that fits and 510 already uses the heap.
    constexpr Case kCases[] = {{0}, {1}, {510}, {511}, {512}, {513}, {5000}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.length);
        MemoryStream out, err;
        VerboseConsoleLogger logger(AnsiStyle(true), out.file(), err.file());
        std::string text(c.length, 'x');
        // The last character differs so that a cut or shifted copy does not compare equal.
        if (!text.empty()) text.back() = 'y';
        logger.writeLine(text);
        logger.errorLine(text);
        EXPECT_EQ(out.text(), text + "\n");
        EXPECT_EQ(err.text(), "\033[31m" + text + "\033[0m\n");
    }
}

TEST(ConsoleLoggerTest, VerboseRunColoursDetailAndErrorLines) {
    MemoryStream out, err;
    VerboseConsoleLogger coloured(AnsiStyle(true), out.file(), err.file());
    coloured.detailLine("d, list, done.");
    coloured.errorLine("e, x");
    // The expected gray is taken from the same style rather than a literal, because either gray
    // sequence may be chosen.
    EXPECT_EQ(out.text(), std::string(AnsiStyle(true).gray()) + "d, list, done.\033[0m\n");
    EXPECT_EQ(err.text(), "\033[31me, x\033[0m\n");

    MemoryStream plainOut, plainErr;
    // With colours off the style's sequences are empty, so a detail line still reaches standard
    // output, uncoloured.
    VerboseConsoleLogger bare(AnsiStyle(false), plainOut.file(), plainErr.file());
    bare.detailLine("d, list, done.");
    EXPECT_EQ(plainOut.text(), "d, list, done.\n");
}

TEST(ConsoleLoggerTest, WithoutColoursProgressIsASimpleNote) {
    MemoryStream out, err;
    PlainConsoleLogger logger(AnsiStyle(false), out.file(), err.file());
    // Without colour the logger returns a SimpleProgress. Its head is the message plus "...",
    // giving four dots here; an empty finish writes nothing, and a finish with text writes one
    // more line.
    auto note = logger.progress("i, run: qz list .");
    note->finish();
    note->finish("i, completed.");
    EXPECT_LINES(out.text(), {"i, run: qz list ....", "i, completed."});
}

TEST(ConsoleLoggerTest, SpinnerPadsItsMessageAndEndsWithTheClosingMessage) {
    MemoryStream out, err;
    PlainConsoleLogger logger(AnsiStyle(true), out.file(), err.file());
    auto note = logger.progress("i, run");
    note->finish("done");
    note->finish("again");  // a stopped spinner draws nothing more
    const std::string text = out.text();
    const std::string head = "i, run...  ";
    ASSERT_GE(text.size(), 41u);
    // The head "i, run...  " is 11 characters, padded with 29 blanks to 40 and ended by a newline:
    // 41 bytes. The final frame writes the closing message, a newline and then a backspace-drawn
    // bar, hence "done\n\b".
    EXPECT_EQ(text.substr(0, 41), head + std::string(40 - head.size(), ' ') + "\n");
    EXPECT_NE(text.find("done\n\b"), std::string::npos);
    EXPECT_EQ(text.find("again"), std::string::npos);
}

TEST(ConsoleBufferLoggerTest, ProgressNoteIsEndedByTheNextLine) {
    ConsoleBufferLogger logger;
    auto note = logger.progress("i, run: qz list .");
    EXPECT_TRUE(logger.hasProgress());
    logger.writeLine("1 list a.txt");
    EXPECT_FALSE(logger.hasProgress());
    logger.detailLine("d, list, done.");
    logger.errorLine("e, list, error.");
    // The first writeLine already ended the note, but SimpleProgress::finish still writes a
    // non-empty message, so it lands after the error line.
    note->finish("i, block:commands, completed.");
    logger.write("tail");
    EXPECT_EQ(logger.contents(),
              "i, run: qz list ....\n1 list a.txt\nd, list, done.\ne, list, error.\n"
              "i, block:commands, completed.\ntail");
    logger.clear();
    EXPECT_EQ(logger.contents(), "");
}

TEST(ConsoleBufferLoggerTest, CancelledProgressIsForgottenWithoutWriting) {
    ConsoleBufferLogger logger;
    // The returned note is dropped at once; cancelProgress only forgets it, so no closing line
    // follows the head.
    logger.progress("i, run");
    logger.cancelProgress();
    EXPECT_FALSE(logger.hasProgress());
    EXPECT_EQ(logger.contents(), "i, run...\n");
}

TEST(ConsoleBufferLoggerTest, ReaderSeesWholeLinesWhileAWorkerWrites) {
    ConsoleBufferLogger logger;
    std::thread writer([&] {
        for (int i = 0; i < 20000; ++i) logger.writeLine("1 list file.txt");
    });
    for (int i = 0; i < 200; ++i) {
        const std::string copy = logger.contents();
        // Each line is 15 characters plus a newline, appended in one locked call, so every copy
        // holds a whole number of 16-byte lines.
        ASSERT_EQ(copy.size() % 16, 0u);
    }
    writer.join();
    EXPECT_EQ(logger.contents().size(), 20000u * 16);
}

// The bytes an update holds from `from` to its end.
std::string updateText(const TextBuffer::Update& update, std::size_t from) {
    std::string text;
    for (std::size_t i = 0; i < update.blocks.size(); ++i) {
        // Each block covers [blockStart, blockStart + kBlockSize); the part copied is that range,
        // made to start no earlier than `from` and end no later than update.end.length.
        const std::size_t blockStart = (update.firstBlock + i) * TextBuffer::kBlockSize;
        const std::size_t begin = std::max(from, blockStart);
        const std::size_t end = std::min(update.end.length, blockStart + TextBuffer::kBlockSize);
        if (begin < end) text.append(update.blocks[i].get() + (begin - blockStart), end - begin);
    }
    return text;
}

TEST(TextBufferTest, TellsWhatIsNewSinceAReadersPositionAndKeepsTheBlocksItGaveOut) {
    TextBuffer buffer;
    // One block plus ten bytes. With the 5-byte head and tail the text is 5 + 65546 + 5 = 65556
    // bytes: block 0 is full (65536) and block 1 holds 20. Reading from length 5 therefore starts
    // at block 0 and gets both blocks.
    const std::string big(TextBuffer::kBlockSize + 10, 'x');
    buffer.append("head\n");
    const TextBuffer::Position first = buffer.end();
    EXPECT_EQ(first.length, 5u);
    buffer.append(big);
    buffer.append("tail\n");

    const TextBuffer::Update update = buffer.readSince(first);
    EXPECT_FALSE(update.restarted);
    EXPECT_EQ(update.firstBlock, 0u);
    EXPECT_EQ(update.blocks.size(), 2u);
    EXPECT_EQ(update.end.length, 5 + big.size() + 5);
    EXPECT_EQ(updateText(update, first.length), big + "tail\n");
    EXPECT_EQ(buffer.contents(), "head\n" + big + "tail\n");
    // Reading from the end just returned gives no new bytes, though the update still carries block
    // 1, which holds that position.
    const TextBuffer::Update none = buffer.readSince(update.end);
    EXPECT_EQ(updateText(none, update.end.length), "");

    // A clear starts a new generation: the reader starts again, and what it held stays readable.
    buffer.clear();
    buffer.append("new\n");
    const TextBuffer::Update again = buffer.readSince(update.end);
    EXPECT_TRUE(again.restarted);
    EXPECT_EQ(updateText(again, 0), "new\n");
    // The old update still owns its blocks through shared pointers, so its text reads back whole
    // after the clear dropped them from the buffer.
    EXPECT_EQ(updateText(update, 0), "head\n" + big + "tail\n");
    EXPECT_NE(again.end.generation, update.end.generation);
}

TEST(FileSinkLoggerTest, WritesUtf8LinesToTheSink) {
    std::FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    {
        FileSinkLogger logger(sink);
        // A two-byte UTF-8 character passes the visible-text rule unchanged. The file holds its
        // two bytes, the newline from writeLine and the raw x: four bytes in all.
        logger.writeLine("\xC3\xBC");
        logger.write("x");
    }
    // The logger is gone by here but the file stays open; the test rewinds it and closes it
    // itself.
    std::rewind(sink);
    unsigned char bytes[8] = {};
    const std::size_t n = std::fread(bytes, 1, sizeof bytes, sink);
    std::fclose(sink);
    ASSERT_EQ(n, 4u);
    EXPECT_EQ(bytes[0], 0xC3);
    EXPECT_EQ(bytes[1], 0xBC);
    EXPECT_EQ(bytes[2], 0x0A);
    EXPECT_EQ(bytes[3], 'x');
}

TEST(LineRuleTest, EveryLoggerShowsNamesInItsLinesEscapedAndRawTextAsItIs) {
    // A name that would end the line and forge an error line, recolour the terminal or overwrite
    // the line: each line operation writes one line with the names escaped; write and writeLines
    // (raw output, lines the caller formatted) pass their text on as it is.
    const std::string name = "evil\ne, forged error line \x1b[31m\rX\xff";
    const std::string shown = "evil\\ne, forged error line \\x1b[31m\\rX\\xff";
    const std::string raw = "raw\x1b\n";

    MemoryStream out, err;
    VerboseConsoleLogger console(AnsiStyle(false), out.file(), err.file());
    ConsoleBufferLogger buffer;
    std::FILE* sink = std::tmpfile();
    ASSERT_NE(sink, nullptr);
    FileSinkLogger file(sink);
    // The same calls go to all three loggers. The console sends the error line to standard error,
    // while the buffer and the file both hold it between the detail line and the notes.
    for (ToolLogger* logger : std::initializer_list<ToolLogger*>{&console, &buffer, &file}) {
        logger->writeLine("1 " + name);
        logger->detailLine("d, " + name);
        logger->errorLine("e, " + name);
        // The note is finished at once; with colours off the console gives a SimpleProgress, so
        // every logger shows the head and the closing line escaped.
        logger->progress("i, run " + name)->finish("i, done " + name);
        logger->write(raw);
        logger->writeLines(raw);
    }
    const std::string lines = "1 " + shown + "\nd, " + shown + "\n";
    const std::string notes = "i, run " + shown + "...\ni, done " + shown + "\n";
    EXPECT_EQ(out.text(), lines + notes + raw + raw);
    EXPECT_EQ(err.text(), "e, " + shown + "\n");
    const std::string sinkText = lines + "e, " + shown + "\n" + notes + raw + raw;
    EXPECT_EQ(buffer.contents(), sinkText);
    std::fflush(sink);
    std::rewind(sink);
    std::string written(4096, '\0');
    written.resize(std::fread(written.data(), 1, written.size(), sink));
    std::fclose(sink);
    EXPECT_EQ(written, sinkText);
}

TEST(LineRuleTest, SpinnerShowsItsMessagesEscaped) {
    MemoryStream out, err;
    PlainConsoleLogger logger(AnsiStyle(true), out.file(), err.file());
    logger.progress("i, run a\nb")->finish("i, done \x1b[2J");
    const std::string text = out.text();
    // rfind at position 0 checks that the output begins with the escaped head. The raw escape
    // sequence from the closing message must appear nowhere in the output.
    EXPECT_EQ(text.rfind("i, run a\\nb...", 0), 0u) << text;
    EXPECT_NE(text.find("i, done \\x1b[2J\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("\x1b[2J"), std::string::npos);
}

}  // namespace
}  // namespace qz
