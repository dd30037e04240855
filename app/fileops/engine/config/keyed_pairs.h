// Insertion-ordered pairs with a hash index over their keys: setting a key that is already there
// replaces its value in place, in constant time, so that building a map of n keys stays linear.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qz {

template <class Value>
class KeyedPairs {
public:
    using Pairs = std::vector<std::pair<std::string, Value>>;

    KeyedPairs() = default;
    // Starts from `pairs`, whose keys are expected to be distinct (the last one is indexed).
    explicit KeyedPairs(Pairs pairs) : m_pairs(std::move(pairs)) {
        m_index.reserve(m_pairs.size());
        for (std::size_t i = 0; i < m_pairs.size(); ++i) m_index[m_pairs[i].first] = i;
    }

    // Sets `key` to `value`, in place when the key is there, else at the end.
    void set(std::string key, Value value) {
        const auto [at, added] = m_index.try_emplace(key, m_pairs.size());
        if (added) {
            m_pairs.emplace_back(std::move(key), std::move(value));
        } else {
            m_pairs[at->second].second = std::move(value);
        }
    }

    bool contains(const std::string& key) const { return m_index.contains(key); }

    // The pairs in the order their keys were first set.
    Pairs take() && { return std::move(m_pairs); }

private:
    Pairs m_pairs;
    std::unordered_map<std::string, std::size_t> m_index;
};

// Text pairs in the order their keys were first set.
using TextPairs = KeyedPairs<std::string>::Pairs;

}  // namespace qz
