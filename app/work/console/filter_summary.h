// The line of the work pages that says which filter their runs use: the record's pattern,
// excludes and bounds, as the qz options that give them.
#pragma once

#include "engine/config/config_record.h"

#include <QLabel>

namespace qv {

class FilterSummary final : public QLabel {
    Q_OBJECT
public:
    explicit FilterSummary(QWidget* parent = nullptr);

    // Shows "filter: " and the record's filter options.
    void showRecord(const qz::ConfigRecord& record);
};

}  // namespace qv
