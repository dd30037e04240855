/*
 * Tests how the stored plugins text becomes the actions offered. list and search are always
 * offered and idle never is. An empty text offers all eleven, and the effective set is read
 * through the plugins preference item.
 */
#include "core/preferences/plugin_actions.h"
#include "core/preferences/pref_item.h"
#include "core/preferences/preference_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

using qz::PathAction;

TEST(PluginActions, IdleIsNeverOfferedWhateverIsStored)
{
    // What the plugins page saves with every row ticked names idle first.
    QStringList every;
    // Builds the text the plugins page saves with every row ticked: the enum's own names in enum
    // order, joined by commas below.
    for (PathAction action : qz::enumValues<PathAction>())
        every << QString::fromLatin1(qz::enumName(action).data(), static_cast<qsizetype>(qz::enumName(action).size()));
    struct Case {
        QString stored;
        std::vector<PathAction> offered;
    };
    // An empty text and the full list give the same eleven actions without idle. idle alone still
    // gives list and search, and spaces around names are ignored.
    const Case kCases[] = {
        {QString(),
         {PathAction::list, PathAction::search, PathAction::fdups, PathAction::unarchive, PathAction::archive,
          PathAction::mirror, PathAction::rmdir, PathAction::clean, PathAction::wipe, PathAction::decompress,
          PathAction::compress}},
        {every.join(QLatin1Char(',')),
         {PathAction::list, PathAction::search, PathAction::fdups, PathAction::unarchive, PathAction::archive,
          PathAction::mirror, PathAction::rmdir, PathAction::clean, PathAction::wipe, PathAction::decompress,
          PathAction::compress}},
        {QStringLiteral("idle"), {PathAction::list, PathAction::search}},
        {QStringLiteral(" idle , wipe"), {PathAction::list, PathAction::search, PathAction::wipe}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(availableActions(c.stored), c.offered);
    }
}

TEST(PluginActions, TheEffectiveSetIsReadFromThePreferenceThePluginsPageWrites)
{
    QTemporaryDir dir;
    PreferenceStore store(preferenceFilePath(dir.path()));
    const PrefItem plugins = PrefItem::plugins(store);
    // A fresh store holds no plugins text, which counts as all eleven actions.
    EXPECT_EQ(effectivePluginActions(plugins).size(), 11u);  // a fresh install offers every action
    // idle,mirror yields list, search and mirror: the two fixed actions come first and idle is
    // dropped.
    ASSERT_TRUE(writePreference(plugins, QStringLiteral("idle,mirror")));
    EXPECT_EQ(effectivePluginActions(plugins),
              (std::vector<PathAction>{PathAction::list, PathAction::search, PathAction::mirror}));
}

}  // namespace
}  // namespace qv
