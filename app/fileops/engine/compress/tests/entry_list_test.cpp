// The compress entry list: one entry per name, in first-seen order, holding the last file added.
#include "engine/compress/entry_list.h"

#include <gtest/gtest.h>

namespace qz {
namespace {

TEST(EntryList, aNameAddedAgainReplacesItsEntryInPlace) {
    EntryList list;
    list.add("a.txt", "/one/a.txt");
    list.add("sub/b.txt", "/one/sub/b.txt");
    list.add("a.txt", "/two/a.txt");
    ASSERT_EQ(list.files().size(), 2u);
    EXPECT_EQ(list.files()[0].name, "a.txt");
    EXPECT_EQ(list.files()[0].path, "/two/a.txt");
    EXPECT_EQ(list.files()[1].name, "sub/b.txt");
}

}  // namespace
}  // namespace qz
