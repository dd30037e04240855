// The metadata tab of the Prefs page: the record's name, description and authors, stored under
// "metadata" at every change.
#pragma once

#include "settings/prefs_tab/prefs_tab.h"

#include <string>

namespace qv {

class MetadataTab final : public PrefsTab {
    Q_OBJECT
public:
    explicit MetadataTab(const PrefsTabContext& context, QWidget* parent = nullptr);

private:
    using TextField = std::string qz::ConfigRecord::*;
    void storeText(TextField field, const QString& value);
};

}  // namespace qv
