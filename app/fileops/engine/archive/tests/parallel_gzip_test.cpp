// Parallel gzip: every size of input comes back intact through zlib's gzip reader, and the bytes
// do not depend on how the input was handed over.
#include "engine/archive/gzip_prefetch.h"
#include "engine/archive/parallel_gzip.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <string>

#include "testing/tree_builder.h"

namespace qz {
namespace {

// Every member of `packed`, decompressed and joined, as gzip readers read concatenated members.
std::string gunzip(const std::string& packed) {
    z_stream stream{};
    // The 16 + MAX_WBITS window argument makes inflate expect a gzip header and trailer instead of
    // a zlib wrapper.
    EXPECT_EQ(inflateInit2(&stream, 16 + MAX_WBITS), Z_OK);
    std::string out;
    char buffer[65536];
    // zlib's next_in is not const, hence the const_cast; inflate only reads the input.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    int status = Z_OK;
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        // Each pass fills at most the 64 KiB buffer; whatever was produced is appended before the
        // status is looked at, so output from the final pass is not lost.
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
        // Z_STREAM_END with input still left means another member follows; inflateReset starts it
        // with the same gzip settings, so concatenated members come out joined. When no input is
        // left, status stays Z_STREAM_END and the loop ends on the next check.
        if (status == Z_STREAM_END && stream.avail_in > 0) {
            status = inflateReset(&stream);
            EXPECT_EQ(status, Z_OK);
        }
        // Any status other than Z_OK ends the loop: Z_STREAM_END at the true end, or an error or
        // Z_BUF_ERROR when the input stops inside a member, which then fails the expectation
        // below.
        if (status != Z_OK) break;
    }
    EXPECT_EQ(status, Z_STREAM_END);
    EXPECT_EQ(stream.avail_in, 0u);  // nothing after the last member
    inflateEnd(&stream);
    return out;
}

// Reuses the same out.gz for every call; O_TRUNC drops what an earlier call wrote.
std::string compress(const testing::TreeBuilder& tree, const std::string& input, std::size_t piece) {
    const std::string file = tree.pathText("out.gz");
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    {
        // The inner scope ends the ParallelGzip's lifetime before its descriptor is closed.
        ParallelGzip gzip(fd);
        // The last piece is the remainder: 524289 bytes in 10240-byte pieces gives 51 full pieces
        // and one of 2049. Empty input writes nothing and only calls finish.
        for (std::size_t at = 0; at < input.size(); at += piece) {
            EXPECT_TRUE(gzip.write(input.data() + at, std::min(piece, input.size() - at)));
        }
        EXPECT_TRUE(gzip.finish()) << gzip.error();
    }
    ::close(fd);
    return testing::readFile(file);
}

TEST(ParallelGzip, roundTripsEverySize) {
    testing::TreeBuilder tree;
    // 5 MiB plus 3 bytes, so the full-size case does not end on a round boundary.
    std::string data(5 * 1024 * 1024 + 3, '\0');
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < data.size(); ++i) {
        // A fixed seed makes the data the same on every run.
        state = state * 1103515245u + 12345u;
        // Half noise, half repeats that refer back across block borders.
        data[i] = (i / 40000) % 2 == 0 ? static_cast<char>(state >> 24) : data[i % 70000];
    }
    // Sizes cover empty input, a single byte, exactly 512 KiB and one byte past it, and the whole
    // buffer.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{524288}, std::size_t{524289}, data.size()}) {
        SCOPED_TRACE(size);
        const std::string input = data.substr(0, size);
        // Written in 1 MiB pieces, then checked by decompressing; the second call feeds the same
        // input in 10240-byte pieces and must give byte-identical output.
        const std::string whole = compress(tree, input, 1 << 20);
        EXPECT_EQ(gunzip(whole), input);
        EXPECT_EQ(compress(tree, input, 10240), whole);
    }
}

// One gzip member holding `text`.
std::string gzipMember(const std::string& text) {
    z_stream stream{};
    // Level 6, the gzip wrapper (16 + MAX_WBITS), memory level 8 and the default strategy.
    EXPECT_EQ(deflateInit2(&stream, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The buffer is sized from deflateBound plus slack so a single Z_FINISH call can emit the
    // whole member.
    std::string out(deflateBound(&stream, text.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    // Trims the buffer to the bytes deflate actually wrote.
    out.resize(out.size() - stream.avail_out);
    deflateEnd(&stream);
    return out;
}

struct PrefetchCase {
    const char* name;
    std::string bytes;
    std::string text;   // what comes out before the end or the failure
    std::string error;  // "" for a clean end
};

TEST(GzipPrefetch, membersPaddingTruncationAndDamage) {
    testing::TreeBuilder tree;
    // 3 MiB of one repeated byte.
    const std::string big(3 << 20, 'z');
    const std::string whole = gzipMember("hello ");
    std::string damaged = gzipMember(big);
    // With no name or extra field set, zlib writes a 10-byte gzip header, so index 10 is the first
    // byte of deflate data.
    damaged[10] = static_cast<char>(0xff);  // the first deflate block gets the invalid type 3
    // Dropping the last 3 bytes cuts into the 8-byte trailer, so all the text decompresses but the
    // member never ends.
    const PrefetchCase cases[] = {
        {"two members", gzipMember("hello ") + gzipMember("world"), "hello world", ""},
        {"zero padding", whole + std::string(700, '\0'), "hello ", ""},
        {"truncated", whole.substr(0, whole.size() - 3), "hello ", "truncated gzip input"},
        {"damaged", damaged, "", "gzip decompression failed"},
    };
    for (const PrefetchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case overwrites the same in.gz before it is opened.
        tree.file("in.gz", c.bytes);
        const int fd = ::open(tree.pathText("in.gz").c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_TRUE(GzipPrefetch::looksLikeGzip(fd));
        GzipPrefetch prefetch(fd);
        std::string text;
        const void* data = nullptr;
        std::size_t size = 0;
        bool ok = true;
        while ((ok = prefetch.next(data, size)) && size > 0) text.append(static_cast<const char*>(data), size);
        if (c.error.empty()) {
            EXPECT_TRUE(ok) << prefetch.error();
            EXPECT_EQ(text, c.text);
        } else {
            EXPECT_FALSE(ok);
            // rfind(…, 0) == 0 checks that the error starts with the expected text, so detail
            // after it is allowed.
            EXPECT_EQ(prefetch.error().rfind(c.error, 0), 0u) << prefetch.error();
            // Only a prefix of the output is required; for the damaged case the expected text is
            // empty, so any output passes.
            EXPECT_EQ(text.substr(0, c.text.size()), c.text);
        }
        ::close(fd);
    }
}

}  // namespace
}  // namespace qz
