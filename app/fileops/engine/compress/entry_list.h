// The entry list of the compress action: files in the order they were added, one per name.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace qz {

struct ListedFile {
    std::string name;  // the stored name, platform separators kept
    std::string path;  // the file whose content is stored
};

class EntryList {
public:
    // Adds a file; a name already listed keeps its place and takes the new file.
    void add(std::string name, std::string path);
    const std::vector<ListedFile>& files() const { return m_files; }

private:
    std::vector<ListedFile> m_files;
    std::unordered_map<std::string, std::size_t> m_index;
};

}  // namespace qz
