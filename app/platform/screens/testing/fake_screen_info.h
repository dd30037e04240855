// Screens for tests: whatever the test lists.
#pragma once

#include "platform/screens/screen_info.h"

namespace qv {

class FakeScreenInfo final : public ScreenInfo {
public:
    std::vector<ScreenDescription> listed{{QStringLiteral("fake"), {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, 1.0, true}};
    std::vector<ScreenDescription> screens() const override { return listed; }
};

}  // namespace qv
