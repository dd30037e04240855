// The node budget's first pass and the bounded split of text lists.
#include "engine/config/bounded_yaml.h"

#include <yaml-cpp/eventhandler.h>

#include <algorithm>
#include <sstream>

#include "engine/config/config_error.h"
#include "engine/text/text_scan.h"

namespace qz {

namespace {

// The budget as decimal text for the error messages, "262144" with the current constant.
std::string nodesText() { return std::to_string(kMaxYamlNodes); }

// Counts the nodes of one document as the parser reports them, and stops the parse past the budget.
class NodeCounter final : public YAML::EventHandler {
public:
    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    // Null, alias, scalar, sequence-start and map-start events each count one node. An alias
    // counts once, however large the node it refers to.
    void OnNull(const YAML::Mark& mark, YAML::anchor_t) override { count(mark); }
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override { count(mark); }
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t, const std::string&) override {
        count(mark);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {
        count(mark);
    }
    // Ends of sequences, maps and documents are not counted, so each collection counts once, at
    // its start. A map of two keys with text values counts 1 + 4 = 5.
    void OnSequenceEnd() override {}
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {
        count(mark);
    }
    void OnMapEnd() override {}

private:
    // The count is incremented before the compare, so the node that brings the count to exactly
    // kMaxYamlNodes still passes and the next one throws. Mark.line is zero-based, hence the + 1
    // in the message.
    void count(const YAML::Mark& mark) {
        if (++m_nodes <= kMaxYamlNodes) return;
        throw ConfigError("line " + std::to_string(mark.line + 1) + ": the document holds more than " + nodesText() +
                          " nodes (keys, items and values)");
    }

    std::size_t m_nodes = 0;
};

}  // namespace

// Two passes over one copy of the text. The parser of the counting pass lives in its own block, so
// it and its stream are gone before YAML::Load builds the tree. Text that does not parse throws
// from the first pass, before anything is built. Both passes read only the first document.
YAML::Node loadBoundedYaml(std::string_view text) {
    const std::string copy(text);
    {
        std::istringstream stream(copy);
        YAML::Parser parser(stream);
        NodeCounter counter;
        parser.HandleNextDocument(counter);
    }
    return YAML::Load(copy);
}

std::vector<std::string> splitConfigList(std::string_view text) {
    // Counting commas before splitting avoids building the pieces of an oversized list. n commas
    // give n + 1 items, so 262,143 commas give exactly the budget, and 262,144 commas throw.
    if (static_cast<std::size_t>(std::count(text.begin(), text.end(), ',')) >= kMaxYamlNodes) {
        throw ConfigError("the text list splits into more than " + nodesText() + " items");
    }
    // Each piece becomes an owned std::string through the vector's range constructor.
    const std::vector<std::string_view> pieces = splitAt(text, ',');
    return {pieces.begin(), pieces.end()};
}

}  // namespace qz
