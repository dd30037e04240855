// A URL launcher for tests: it applies the real rule and records what it would have opened.
#pragma once

#include "platform/url_launcher/url_launcher.h"

#include <QList>

namespace qv {

class FakeUrlLauncher final : public UrlLauncher {
public:
    QList<QUrl> launched;
    bool systemFails = false;  // as if the system had no program for the address

    bool canLaunch(const QUrl& url) const override { return isLaunchableUrl(url); }
    bool launch(const QUrl& url) override
    {
        if (!isLaunchableUrl(url) || systemFails)
            return false;
        launched << url;
        return true;
    }
};

}  // namespace qv
