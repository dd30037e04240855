// A preference store in a temporary directory for the appearance tests.
#pragma once

#include "core/preferences/preference_store.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace qv {

class AppearanceTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("preferences.ini"));
    std::unique_ptr<PreferenceStore> store = std::make_unique<PreferenceStore>(path);

    // A new store over the same file, as at the next start.
    void restart() { store = std::make_unique<PreferenceStore>(path); }
};

}  // namespace qv
