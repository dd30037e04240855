// The home page's qz command line for its record and source, as a selectable text.
#pragma once

#include "engine/config/config_record.h"

#include <QLabel>

#include <string>
#include <string_view>
#include <vector>

namespace qv {

class CommandLinePreview final : public QLabel {
    Q_OBJECT
public:
    explicit CommandLinePreview(QWidget* parent = nullptr);

    // Shows the line of `record` with `sources` standing in for a record without sources, paths
    // under `home` with the home prefix (commandLinePreview).
    void setInputs(const qz::ConfigRecord& record, const std::vector<std::string>& sources, std::string_view home);
};

}  // namespace qv
