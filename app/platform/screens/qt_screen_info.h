// The screens as Qt reports them, for Linux and Windows alike.
#pragma once

#include "platform/screens/screen_info.h"

namespace qv {

class QtScreenInfo final : public ScreenInfo {
public:
    std::vector<ScreenDescription> screens() const override;
};

}  // namespace qv
