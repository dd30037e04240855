// The compress action's entry list.
#include "engine/compress/entry_list.h"

namespace qz {

void EntryList::add(std::string name, std::string path) {
    const auto [it, added] = m_index.try_emplace(name, m_files.size());
    if (added) {
        m_files.push_back({std::move(name), std::move(path)});
    } else {
        m_files[it->second].path = std::move(path);
    }
}

}  // namespace qz
