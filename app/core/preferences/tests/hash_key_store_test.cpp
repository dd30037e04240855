/*
 * Tests the store of hash-key preferences over a box opened in a temporary tree. An unset key
 * reads its per-key default, a write lands under the bare key name, and a second store over the
 * reopened box sees the same values.
 */
#include "core/boxes/open_boxes.h"
#include "core/preferences/hash_key_store.h"
#include "testing/tree_builder.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

class HashKeyStoreTest : public ::testing::Test {
protected:
    qz::testing::TreeBuilder tree;
    BoxStore boxes{QString::fromStdString(tree.root().string())};
    HashKeyStore store{openHashtableBox(boxes)};
};

TEST_F(HashKeyStoreTest, AnEmptyBoxReadsTheDefaults)
{
    EXPECT_EQ(store.read(HashKey::prefsProxyOn), QJsonValue(false));
    EXPECT_EQ(store.read(HashKey::prefsPlugins), QJsonValue(QStringLiteral("list,search")));
    EXPECT_EQ(store.read(HashKey::prefsLang), QJsonValue(QString()));
}

TEST_F(HashKeyStoreTest, ValuesAreStoredUnderTheKeyNameAlone)
{
    // prefsLang is written twice. The later value wins, and the key keeps its first position, so
    // keys() lists two names in first-write order.
    putPreferenceEntries(store.box(), {{HashKey::prefsLang, QStringLiteral("zh_CN")},
                                       {HashKey::evcId, 42},
                                       {HashKey::prefsLang, QStringLiteral("zh_TW")}});
    EXPECT_EQ(store.box().get(QStringLiteral("prefsLang")), QJsonValue(QStringLiteral("zh_TW")));
    EXPECT_EQ(store.box().keys(), (QStringList{"prefsLang", "evcId"}));

    // A later store over the reopened box sees them.
    HashKeyStore reopened(openHashtableBox(boxes));
    EXPECT_EQ(reopened.read(HashKey::prefsLang), QJsonValue(QStringLiteral("zh_TW")));
    EXPECT_EQ(reopened.read(HashKey::evcId), QJsonValue(42));

    ASSERT_TRUE(reopened.remove(HashKey::evcId));
    // After removal, evcId reads its integer default 0, not the 42 written earlier.
    EXPECT_EQ(reopened.read(HashKey::evcId), QJsonValue(0));
    ASSERT_TRUE(reopened.write(HashKey::prefsProxyOn, true));
    // A write through the reopened store is read back through the first store, so both work on one
    // box.
    EXPECT_EQ(store.read(HashKey::prefsProxyOn), QJsonValue(true));
}

}  // namespace
}  // namespace qv
