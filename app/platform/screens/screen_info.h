// The screens the window can be shown on. Geometry is in logical pixels; the scale factor turns it
// into the screen's physical pixels (1.5 at 144 DPI).
#pragma once

#include <QRect>
#include <QString>

#include <vector>

namespace qv {

struct ScreenDescription {
    QString name;
    QRect geometry;
    QRect availableGeometry;  // without the task bar and docks
    double scaleFactor = 1.0;
    bool primary = false;
    bool operator==(const ScreenDescription&) const = default;
};

class ScreenInfo {
public:
    virtual ~ScreenInfo() = default;
    // Every screen, the primary one first; empty when there is none (no display).
    virtual std::vector<ScreenDescription> screens() const = 0;
};

}  // namespace qv
