// The header of the agreement page: the application icon at 100 by 100 and the one-line
// description under it, centred, 10 pixels apart.
#pragma once

#include <QWidget>

namespace qv {

class AboutHeader final : public QWidget {
    Q_OBJECT
public:
    explicit AboutHeader(QWidget* parent = nullptr);
};

}  // namespace qv
