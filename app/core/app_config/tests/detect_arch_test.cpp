/*
 * Tests detectArch, which picks an architecture name and the text it was derived from. It reads
 * the build label in a platform info map first and the PROCESSOR_ARCHITECTURE variable of an
 * environment only after that. A table of cases walks each branch of that order. Separate tests
 * cover the call without an environment and the failure when the build label is missing or not
 * text.
 */
#include "core/app_config/detect_arch.h"

#include <gtest/gtest.h>

#include <optional>

namespace qv {
namespace {

// Builds an info map with a fixed computer name and the given label under "buildLabEx", the key
// detectArch reads the label from.
InfoMap withBuildLab(const char* label)
{
    return {{QStringLiteral("computerName"), QStringLiteral("PC")},
            {QStringLiteral("buildLabEx"), QString::fromUtf8(label)}};
}

TEST(DetectArch, ReadsTheBuildLabelThenTheProcessorVariable)
{
    // A label with no architecture marker in it, so the variable or the x64 default decides these
    // cases.
    constexpr const char* kPlain = "22621.1.ni_release.220506-1250";
    struct Case {
        const char* name;
        const char* buildLabEx;
        std::optional<const char*> processor;  // PROCESSOR_ARCHITECTURE, none when absent
        const char* arch;
        const char* source;
    };
    // Traced: "amd64 in the label" with ARM64 in the variable gives x64 sourced from the label, so
    // the label outranks the variable. "IA64 is the default": an unrecognised variable gives x64
    // with the variable as source. An empty or absent variable gives x64 with the label as source.
    const Case kCases[] = {
        {"amd64 in the label", "22621.1.amd64fre.ni_release.220506-1250", "ARM64", "x64",
         "22621.1.amd64fre.ni_release.220506-1250"},
        {"arm64 in the label", "22621.1.arm64fre.ni_release", std::nullopt, "arm64", "22621.1.arm64fre.ni_release"},
        {"x86 in the label", "19041.1.x86fre.vb_release", std::nullopt, "x86", "19041.1.x86fre.vb_release"},
        {"x86 wins over amd64", "x86.amd64", std::nullopt, "x86", "x86.amd64"},
        {"AMD64 in capitals", kPlain, "AMD64", "x64", "AMD64"},
        {"ARM64", kPlain, "ARM64", "arm64", "ARM64"},
        {"x86 variable", kPlain, "x86", "x86", "x86"},
        {"IA64 is the default", kPlain, "IA64", "x64", "IA64"},
        {"an empty variable", kPlain, "", "x64", kPlain},
        {"no variable", kPlain, std::nullopt, "x64", kPlain},
        {"the Linux label", "linux.amd64", std::nullopt, "x64", "linux.amd64"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an environment holding only an unrelated PATH entry; the processor
        // variable is added only when the case has one.
        qz::VariableMap environment{{"PATH", "/bin"}};
        if (c.processor)
            environment["PROCESSOR_ARCHITECTURE"] = *c.processor;
        EXPECT_EQ(detectArch(withBuildLab(c.buildLabEx), environment),
                  (ArchDetection{QString::fromUtf8(c.arch), QString::fromUtf8(c.source)}));
    }
}

TEST(DetectArch, WithoutAnEnvironmentTheVariableIsNotRead)
{
    EXPECT_EQ(detectArch(withBuildLab("22621.1.ni_release")),
              (ArchDetection{QStringLiteral("x64"), QStringLiteral("22621.1.ni_release")}));
}

TEST(DetectArch, FailsWithoutABuildLabelText)
{
    const InfoMap failed = {{QStringLiteral("Error:"), QStringLiteral("Failed to get platform version.")}};
    EXPECT_THROW(detectArch(failed), std::invalid_argument);
    // A number stored under buildLabEx also throws: the key must hold text, not merely be present.
    EXPECT_THROW(detectArch({{QStringLiteral("buildLabEx"), 22621}}), std::invalid_argument);
}

}  // namespace
}  // namespace qv
