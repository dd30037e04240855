// One line across the page with the progress of a batch run: "<done>/<total> - <progress text>".
#pragma once

#include <QLabel>

namespace qv {

class RunProgressRow final : public QLabel {
    Q_OBJECT
public:
    explicit RunProgressRow(QWidget* parent = nullptr);

    void setProgress(const QString& text, int done, int total);
};

// The row's text.
QString runProgressText(const QString& text, int done, int total);

}  // namespace qv
