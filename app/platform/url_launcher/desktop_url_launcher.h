// The URL launcher over QDesktopServices, for Linux (the desktop's opener) and Windows
// (ShellExecute) alike.
#pragma once

#include "platform/url_launcher/url_launcher.h"

namespace qv {

class DesktopUrlLauncher final : public UrlLauncher {
public:
    bool canLaunch(const QUrl& url) const override;
    bool launch(const QUrl& url) override;
};

}  // namespace qv
