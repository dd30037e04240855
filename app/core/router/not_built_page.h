// The page shown for a route whose page is not part of the application yet: the route's title and a
// line saying so.
#pragma once

#include "core/router/route_table.h"

#include <QWidget>

class QLabel;

namespace qv {

class NotBuiltPage final : public QWidget {
    Q_OBJECT
public:
    explicit NotBuiltPage(const RouteSpec& route, QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    const RouteSpec& m_route;
    QLabel* m_title;
    QLabel* m_text;
};

}  // namespace qv
