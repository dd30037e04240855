// Archive file names and suffix tests, under the Windows and the Linux profile.
#include "engine/archive/archive_names.h"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/platform/profile.h"

namespace qz {
namespace {

struct TargetCase {
    std::string_view target;
    ArchiveType defaultType;
    std::string_view file;
    ArchiveType type;
};

void expectTargets(std::span<const TargetCase> cases) {
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.target);
        const ArchiveTarget got = archiveTargetFor(c.target, c.defaultType);
        EXPECT_EQ(got.file, c.file);
        // Types are compared through enumName, so a mismatch prints names.
        EXPECT_EQ(enumName(got.type), enumName(c.type));
    }
}

// A target without a known suffix is lower-cased and gets the default's suffix: Src becomes
// src.tgz. A tgz or tar name keeps its type, a.zip keeps .zip only when zip is the default and
// otherwise becomes a.tgz, and notes_tgz is kept because it ends in tgz.
constexpr TargetCase kWindowsTargets[] = {
    {R"(C:\out\Src)", ArchiveType::tgz, R"(C:\out\src.tgz)", ArchiveType::tgz},
    {R"(C:\out\a.tgz)", ArchiveType::tgz, R"(C:\out\a.tgz)", ArchiveType::tgz},
    {R"(C:\out\a.tar)", ArchiveType::tgz, R"(C:\out\a.tar)", ArchiveType::tar},
    {R"(C:\out\a.zip)", ArchiveType::tgz, R"(C:\out\a.tgz)", ArchiveType::tgz},
    {R"(C:\out\a.data)", ArchiveType::tgz, R"(C:\out\a.tgz)", ArchiveType::tgz},
    // The extension of a.tar.gz is .gz, which names no type, and the name does not end in tgz.
    {R"(C:\out\a.tar.gz)", ArchiveType::tgz, R"(C:\out\a.tar.gz.tgz)", ArchiveType::tgz},
    {R"(C:\out\notes_tgz)", ArchiveType::tgz, R"(C:\out\notes_tgz)", ArchiveType::tgz},
    // A target that names an archive keeps its type, whatever the default.
    {R"(C:\out\A.TGZ)", ArchiveType::zip, R"(C:\out\A.TGZ)", ArchiveType::tgz},
    {R"(C:\out\a.tar)", ArchiveType::txz, R"(C:\out\a.tar)", ArchiveType::tar},
    {R"(C:\out\a.zip)", ArchiveType::zip, R"(C:\out\a.zip)", ArchiveType::zip},
    {R"(C:\out\a.data)", ArchiveType::txz, R"(C:\out\a.txz)", ArchiveType::txz},
    {R"(C:\out\Docs)", ArchiveType::tbz, R"(C:\out\docs.tbz)", ArchiveType::tbz},
};

// The same rules for POSIX paths: .bashrc becomes .bashrc.tgz, a bare name gets a suffix, and
// ./out/../mdocs.bin comes back as mdocs.tgz while ./out/../mdocs.tgz is returned unchanged.
constexpr TargetCase kPosixTargets[] = {
    {"/out/Src", ArchiveType::tgz, "/out/src.tgz", ArchiveType::tgz},
    {"/out/a.tgz", ArchiveType::tgz, "/out/a.tgz", ArchiveType::tgz},
    {"/out/a.tar", ArchiveType::tgz, "/out/a.tar", ArchiveType::tar},
    {"/out/a.zip", ArchiveType::tgz, "/out/a.tgz", ArchiveType::tgz},
    {"/out/a.tar.gz", ArchiveType::tgz, "/out/a.tar.gz.tgz", ArchiveType::tgz},
    {"/out/notes_tgz", ArchiveType::tgz, "/out/notes_tgz", ArchiveType::tgz},
    {"/out/a.zip", ArchiveType::zip, "/out/a.zip", ArchiveType::zip},
    {"/out/.bashrc", ArchiveType::tgz, "/out/.bashrc.tgz", ArchiveType::tgz},
    {"mdocs", ArchiveType::tar, "mdocs.tar", ArchiveType::tar},
    {"./out/../mdocs.tgz", ArchiveType::tgz, "./out/../mdocs.tgz", ArchiveType::tgz},
    {"./out/../mdocs.bin", ArchiveType::tgz, "mdocs.tgz", ArchiveType::tgz},
};

TEST(ArchiveTargetFor, windowsTargets) {
    ScopedProfile windows(PlatformProfile::forWindows());
    expectTargets(kWindowsTargets);
}

TEST(ArchiveTargetFor, posixTargets) {
    ScopedProfile linux(PlatformProfile::forLinux());
    expectTargets(kPosixTargets);
}

// tarSuffix is the expected result with the default suffix list, anySuffix with
// allArchiveSuffixes().
struct SuffixCase {
    std::string_view path;
    bool tarSuffix;  // default suffixes: tar, tgz, tar.gz
    bool anySuffix;  // every suffix of archiveSuffixTypes
};

// Matching is a case-insensitive check on the end of the last component: "guitar" ends in "tar"
// and counts, while "a.gz" matches neither list.
constexpr SuffixCase kSuffixCases[] = {
    {"X.TGZ", true, true},       {"backup.tar.gz", true, true},  {"guitar", true, true},  // a plain text ending
    {"a.zip", false, true},      {"a.tar.bz2", false, true},     {"a.TXZ", false, true},
    {"notes.txt", false, false}, {"a.tgz/readme", false, false},  // only the last component counts
    {"a.gz", false, false},
};

TEST(HasArchiveSuffix, defaultAndAllSuffixes) {
    // Each case is checked under both profiles, so the results must be the same on either
    // platform.
    for (const PlatformProfile& profile : {PlatformProfile::forLinux(), PlatformProfile::forWindows()}) {
        ScopedProfile scoped(profile);
        for (const SuffixCase& c : kSuffixCases) {
            SCOPED_TRACE(std::string(c.path) + " under " + profile.osName);
            EXPECT_EQ(hasArchiveSuffix(c.path), c.tarSuffix);
            EXPECT_EQ(hasArchiveSuffix(c.path, allArchiveSuffixes()), c.anySuffix);
        }
    }
}

// Under the Windows profile the backslash separates components, so in the second path only
// "readme" is tested.
TEST(HasArchiveSuffix, windowsLastComponent) {
    ScopedProfile windows(PlatformProfile::forWindows());
    EXPECT_TRUE(hasArchiveSuffix(R"(C:\in\Backup.TAR)"));
    EXPECT_FALSE(hasArchiveSuffix(R"(C:\in.tar\readme)"));
}

}  // namespace
}  // namespace qz
