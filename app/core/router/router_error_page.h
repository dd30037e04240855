// The router's page for a location that matches no route.
#pragma once

#include <QWidget>

namespace qv {

class RouterErrorPage final : public QWidget {
    Q_OBJECT
public:
    explicit RouterErrorPage(const QString& location, QWidget* parent = nullptr);
};

}  // namespace qv
