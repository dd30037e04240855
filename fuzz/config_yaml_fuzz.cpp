// Fuzzes the reading of a configuration record from YAML text. Bad text must be refused with a
// ConfigError, never a crash or another exception; a record that reads must write YAML that reads
// back as the same record (apart from what reading never takes back: sources and version), as long
// as the text was printable UTF-8.
#include <optional>
#include <string>

#include "engine/config/config_record.h"
#include "engine/text/utf8.h"
#include "fuzz_support.h"

using namespace qz;
using qz::fuzz::fail;

namespace {

std::size_t occurrences(std::string_view text, std::string_view word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) ++count;
    return count;
}

bool printable(std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F) return false;
    }
    return true;
}

// Reading replaces the first occurrence of each alias key anywhere in the text, so a written
// text reads back unchanged only when the aliases stand there as keys alone.
bool aliasesOnlyAsKeys(const ConfigRecord& record, std::string_view yaml) {
    const std::string_view values[] = {record.sizeGe, record.sizeLe, record.timeGe, record.timeLe};
    for (std::size_t i = 0; i < configKeyAliases.size(); ++i) {
        const std::size_t expected = values[i].empty() ? 0 : 1;
        if (occurrences(yaml, configKeyAliases[i].second) != expected) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ConfigRecord record;
    try {
        record = ConfigRecord::fromYaml(text, "fuzz.yaml");
    } catch (const ConfigError&) {
        return 0;
    }

    const std::string yaml = record.toYaml();
    // YAML text is printable Unicode: bytes that are not UTF-8, and control characters that YAML
    // has no place for (NUL among them), cannot be written back as they were read.
    if (findInvalidUtf8(text) != kValidUtf8 || !printable(text) || !aliasesOnlyAsKeys(record, yaml)) return 0;
    ConfigRecord again;
    try {
        again = ConfigRecord::fromYaml(yaml);
    } catch (const ConfigError& error) {
        fail(std::string("the written YAML does not read back: ") + error.what() + "\n" + yaml);
    }
    record.sources.clear();
    record.version.clear();
    if (!(again == record)) fail("the written YAML reads back as another record:\n" + yaml + "\n" + again.toYaml());
    return 0;
}
