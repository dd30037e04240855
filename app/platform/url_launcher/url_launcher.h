// Opens an address with the program the user chose for it: web pages in the browser, mail
// addresses in the mail program. Addresses also come from the server, so only these kinds are
// opened; a local file or folder, a share and any other scheme (a script, a custom protocol
// handler) are refused. The application's own paths go to the system opener instead.
#pragma once

#include <QUrl>

namespace qv {

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // Whether launch() would hand `url` on.
    virtual bool canLaunch(const QUrl& url) const = 0;
    // Hands `url` to the system; false when it is refused or the system could not open it.
    virtual bool launch(const QUrl& url) = 0;
};

// True for http and https addresses with a host and mailto addresses with a recipient.
bool isLaunchableUrl(const QUrl& url);

}  // namespace qv
