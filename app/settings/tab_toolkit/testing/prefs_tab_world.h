// What a test of one Prefs tab needs: an application root over a temporary documents folder (for the
// services the tab reads), a record, a store callback that records each section it is handed and
// applies it the way the page does, a fake folder chooser, and a host window that shows the tab.
// Header-only; used by the tests of the tabs.
#pragma once

#include "online/page_host/testing/page_host_world.h"
#include "platform/file_dialogs/testing/fake_file_dialogs.h"
#include "settings/prefs_tab/prefs_tab.h"
#include "testing/qt/event_loop.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qv::testing {

struct StoredSection {
    QString section;
    qz::ConfigRecord changed;
};

class PrefsTabWorld : public PageHostWorld {
public:
    PrefsTabWorld()
    {
        platform.fileDialogs = &dialogs;
        root = makeHost({});
    }

    // A tab of type T over the world's record, shown in a host window of `size`.
    template <class T>
    T& makeTab(bool isIos = false, bool extraArchiveTypes = false, QSize size = {720, 620})
    {
        host = std::make_unique<QWidget>();
        PrefsTabContext context{record,
                                [this](const QString& section, const qz::ConfigRecord& changed) {
                                    stored.push_back({section, changed});
                                    apply(section, changed);
                                    if (tab)
                                        tab->recordChanged();
                                },
                                root->context(), isIos, extraArchiveTypes};
        auto* made = new T(context, host.get());
        tab = made;
        auto* layout = new QVBoxLayout(host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(made);
        host->resize(size);
        host->show();
        drainEvents();
        return *made;
    }

    // The host's child of that name; fails the test when there is none.
    template <class T = QWidget>
    T* child(const char* name)
    {
        T* found = host->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The last section handed to the store; fails the test when none was.
    const StoredSection& last() const
    {
        EXPECT_FALSE(stored.empty());
        return stored.back();
    }

    qz::ConfigRecord record;
    std::vector<StoredSection> stored;
    FakeFileDialogs dialogs;
    std::unique_ptr<PageHost> root;
    std::unique_ptr<QWidget> host;
    PrefsTab* tab = nullptr;

private:
    // Takes the fields a section names from the changed copy, as the Prefs page does.
    void apply(const QString& section, const qz::ConfigRecord& changed)
    {
        if (section == QLatin1String("mirror"))
            record.mirror = changed.mirror;
        else if (section == QLatin1String("unarchive"))
            record.unarchive = changed.unarchive;
        else if (section == QLatin1String("archive"))
            record.archive = changed.archive;
        else if (section == QLatin1String("define"))
            record.define = changed.define;
        else if (section == QLatin1String("fields"))
            record.fields = changed.fields;
        else if (section == QLatin1String("search"))
            record.search = changed.search;
        else if (section == QLatin1String("filter"))
            record.updateFields({.excludes = changed.excludes,
                                 .pattern = changed.pattern,
                                 .sizeGe = changed.sizeGe,
                                 .sizeLe = changed.sizeLe,
                                 .timeGe = changed.timeGe,
                                 .timeLe = changed.timeLe});
    }
};

}  // namespace qv::testing
