// Asks node's RegExp what a pattern matches, for tests that hold qz's expressions to it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/regex/reg_exp.h"
#include "engine/regex/testing/node_parity_cases.h"
#include "testing/tree_builder.h"

namespace qz::testing {

inline bool nodeInstalled() { return std::system("command -v node >/dev/null 2>&1") == 0; }

// Runs `program` under node with `input` as JSON on its standard input and returns the JSON it
// writes; throws std::runtime_error when node fails.
inline nlohmann::json runNode(const std::string& program, const nlohmann::json& input) {
    TreeBuilder tree;
    tree.file("input.json", input.dump()).file("run.js", program);
    const std::string command = "node " + tree.pathText("run.js") + " < " + tree.pathText("input.json");
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) throw std::runtime_error("cannot start node");
    std::string output;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    if (::pclose(pipe) != 0) throw std::runtime_error("node failed: " + output);
    return nlohmann::json::parse(output);
}

// What node's RegExp matches of a list of texts, case by case.
struct NodeMatches {
    nlohmann::json perCase;      // null when node refuses the pattern, else the numbers (from 1) of the matched texts
    std::vector<int> wideTexts;  // the numbers of the texts that hold a character beyond U+FFFF

    bool refused(std::size_t i) const { return perCase[i].is_null(); }
    // Node's numbers for case `i`, and `found` (qz's numbers for it), fit to be compared: outside
    // Unicode mode JavaScript sees a character beyond U+FFFF as two UTF-16 units, which "." or
    // "\D" match one at a time, while qz sees one character; such texts are left out there.
    std::vector<int> expected(std::size_t i, const ParityCase& c) const {
        return comparable(c, perCase[i].get<std::vector<int>>());
    }
    std::vector<int> comparable(const ParityCase& c, std::vector<int> found) const {
        if (std::string_view(c.flags).find('u') != std::string_view::npos) return found;
        std::erase_if(found, [this](int n) { return std::binary_search(wideTexts.begin(), wideTexts.end(), n); });
        return found;
    }
};

// Matches every case against each of `texts`. With `splitLines` the texts are the lines of
// texts[0], split at "\r\n", "\r" and "\n" as a line-by-line search splits a file.
inline NodeMatches nodeMatchingTexts(std::span<const ParityCase> cases, const std::vector<std::string>& texts,
                                     bool splitLines) {
    static constexpr std::string_view kProgram = R"(
const input = JSON.parse(require('fs').readFileSync(0, 'utf8'));
let texts = input.texts;
if (input.splitLines) {
  texts = texts[0].split(/\r\n|\r|\n/);
  if (texts.length > 0 && texts[texts.length - 1] === '') texts.pop();
}
const wideTexts = [];
texts.forEach((text, i) => { if (/[\u{10000}-\u{10FFFF}]/u.test(text)) wideTexts.push(i + 1); });
const perCase = input.cases.map(([pattern, flags]) => {
  let re;
  try { re = new RegExp(pattern, flags); } catch (e) { return null; }
  const numbers = [];
  texts.forEach((text, i) => { if (re.test(text)) numbers.push(i + 1); });
  return numbers;
});
process.stdout.write(JSON.stringify({perCase, wideTexts}));
)";
    nlohmann::json input = {{"cases", nlohmann::json::array()}, {"texts", texts}, {"splitLines", splitLines}};
    for (const ParityCase& c : cases) input["cases"].push_back({c.pattern, c.flags});
    const nlohmann::json output = runNode(std::string(kProgram), input);
    return {output["perCase"], output["wideTexts"].get<std::vector<int>>()};
}

// Of the numbers node gave for whole texts, those of texts that are not empty: a search of files
// finds nothing in an empty one, which holds no text to match.
inline std::vector<int> nonEmptyTexts(const std::vector<int>& numbers, const std::vector<std::string>& texts) {
    std::vector<int> kept;
    for (const int number : numbers) {
        if (!texts[static_cast<std::size_t>(number) - 1].empty()) kept.push_back(number);
    }
    return kept;
}

// Passes when qz found the texts (or lines) of `expected`, the numbers node gave; else says which
// numbers qz missed and which it found beyond them.
inline ::testing::AssertionResult sameNumbersAsNode(const std::vector<int>& found, const std::vector<int>& expected) {
    std::vector<int> missed;
    std::vector<int> extra;
    std::set_difference(expected.begin(), expected.end(), found.begin(), found.end(), std::back_inserter(missed));
    std::set_difference(found.begin(), found.end(), expected.begin(), expected.end(), std::back_inserter(extra));
    if (missed.empty() && extra.empty()) return ::testing::AssertionSuccess();
    auto text = [](const std::vector<int>& numbers) {
        std::string joined;
        for (const int n : numbers) joined += " " + std::to_string(n);
        return joined;
    };
    return ::testing::AssertionFailure() << "missed:" << text(missed) << "; found beyond node:" << text(extra);
}

// The table as files of a tree, with what node matches in them: "lines/all.txt" holds every
// subject as its own line (or lines), "texts/<n>.txt" the subject of case n alone.
struct ParityFiles {
    std::string linesFile;
    std::vector<std::string> subjects;
    std::vector<std::string> subjectFiles;
    NodeMatches byLine;  // the lines of the lines file
    NodeMatches byText;  // the subjects as whole texts
};

inline ParityFiles writeParityFiles(TreeBuilder& tree) {
    ParityFiles files;
    std::string lines;
    for (const ParityCase& c : kParityCases) {
        lines += c.subject + "\n";
        files.subjects.push_back(c.subject);
        const std::string name = "texts/" + std::to_string(files.subjects.size()) + ".txt";
        tree.file(name, c.subject);
        files.subjectFiles.push_back(tree.pathText(name));
    }
    tree.file("lines/all.txt", lines);
    files.linesFile = tree.pathText("lines/all.txt");
    files.byLine = nodeMatchingTexts(kParityCases, {lines}, true);
    files.byText = nodeMatchingTexts(kParityCases, files.subjects, false);
    return files;
}

}  // namespace qz::testing
