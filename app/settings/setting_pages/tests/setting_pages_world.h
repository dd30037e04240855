// What the tests of the setting pages share: an application root over a test world with a
// "hashtable" box in its temporary folder, a fake browser, the run's page cache and the six setting
// routes, shown in a window of the application's size.
#pragma once

#include "core/boxes/box_store.h"
#include "core/preferences/hash_key_store.h"
#include "online/documents/page_cache.h"
#include "online/page_host/testing/page_host_world.h"
#include "platform/url_launcher/testing/fake_url_launcher.h"
#include "settings/setting_pages/font_page.h"
#include "settings/setting_pages/locale_page.h"
#include "settings/setting_pages/night_light_page.h"
#include "settings/setting_pages/plugins_page.h"
#include "settings/setting_pages/setting_routes.h"
#include "settings/setting_pages/settings_home_page.h"
#include "settings/setting_pages/system_info_page.h"
#include "testing/qt/event_loop.h"

#include <QCursor>
#include <QDir>

#include <gtest/gtest.h>

namespace qv::testing {

class SettingPagesTest : public ::testing::Test, protected PageHostWorld {
protected:
    SettingPagesTest()
    {
        platform.urlLauncher = &launcher;
        config.toolPaths = QMap<QString, QString>{{QStringLiteral("qz"), QString()}};
        config.os = QStringLiteral("windows");
        config.deviceId = QStringLiteral("ab12");
        config.packageInfo = InfoMap{{QStringLiteral("appName"), QStringLiteral("Quarvello")},
                                     {QStringLiteral("version"), QStringLiteral("0.1.0")}};
        config.deviceInfo =
            InfoMap{{QStringLiteral("computerName"), QStringLiteral("TESTPC")}, {QStringLiteral("numberOfCores"), 8}};
        // The offscreen pointer rests near the window's corner, over the back arrow; the screens
        // show the pages as they look without a pointer over them.
        QCursor::setPos(-100, -100);
    }

    ~SettingPagesTest() override { root.reset(); }

    // Makes the root (once) and goes to `location`; returns its page as a T.
    template <class T>
    T* open(const QString& location)
    {
        if (!root)
            makeSettingsRoot();
        root->app().router().go(location);
        drainEvents();
        return qobject_cast<T*>(root->app().router().currentPage());
    }

    void makeSettingsRoot()
    {
        auto pages = [this](const AppContext& context) { return settingPages(context, pageCache); };
        const auto box = hashtable;
        root = makeHost(pages, [box] { return box; });
        root->resize(1024, 720);
        root->show();
        drainEvents();
    }

    const AppContext& context() { return root->context(); }
    QString location() { return root->app().router().currentLocation(); }
    QJsonValue stored(HashKey key) const { return hashtable->get(hashKeyName(key)).value_or(QJsonValue::Undefined); }

    FakeUrlLauncher launcher;
    PageCache pageCache;
    std::shared_ptr<Box> hashtable = BoxStore(dir.path()).openBox(QStringLiteral("hashtable"));
    std::unique_ptr<PageHost> root;
};

}  // namespace qv::testing
