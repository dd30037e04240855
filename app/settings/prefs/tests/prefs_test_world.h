// What the Prefs page tests share: an application root whose home page opens the page, the
// dialog and launcher fakes, and the result the opener received.
#pragma once

#include "core/controls/snack_bar.h"
#include "core/router/router_app.h"
#include "online/page_host/testing/page_host_world.h"
#include "platform/file_dialogs/testing/fake_file_dialogs.h"
#include "platform/url_launcher/testing/fake_url_launcher.h"
#include "settings/prefs/open_prefs_page.h"
#include "settings/prefs/prefs_page.h"
#include "testing/qt/event_loop.h"

#include <gtest/gtest.h>

#include <optional>

namespace qv::testing {

class PrefsPageTest : public ::testing::Test, protected PageHostWorld {
protected:
    void SetUp() override
    {
        platform.fileDialogs = &dialogs;
        platform.urlLauncher = &launcher;
        root = makeHost([](const AppContext&) {
            return QMap<QString, AppRouter::PageFactory>{
                {QStringLiteral("/home"), [](const RouteMatch&) { return new QWidget; }}};
        });
        root->resize(900, 640);
        root->show();
        router().go(QStringLiteral("/home"));
        drainEvents();
    }

    void TearDown() override { root.reset(); }

    AppRouter& router() { return root->app().router(); }
    QString snackText() { return root->app().messenger().currentText(); }

    // Opens the page on `record`, as an opener does.
    PrefsPage* open(const qz::ConfigRecord& record)
    {
        openPrefsPage(root->context(), record, [this](const std::optional<qz::ConfigRecord>& edited) {
            ++results;
            result = edited;
        });
        drainEvents();
        auto* page = qobject_cast<PrefsPage*>(router().currentPage());
        EXPECT_NE(page, nullptr);
        return page;
    }

    // The log's error and exception entries, as "message|error".
    QStringList loggedErrors() const
    {
        QStringList errors;
        for (const LogEntry& entry : logger.history())
            if (entry.level == LogLevel::error)
                errors << entry.message + QLatin1Char('|') + entry.error;
        return errors;
    }

    FakeFileDialogs dialogs;
    FakeUrlLauncher launcher;
    std::unique_ptr<PageHost> root;
    int results = 0;
    std::optional<qz::ConfigRecord> result;
};

}  // namespace qv::testing
