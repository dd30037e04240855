/*
 * Opens a help document by passing its direct web-root address to the launcher, never the
 * text-file route, and returns the launcher's result.
 */
#include "online/documents/help_link.h"

#include "online/documents/document_address.h"
#include "platform/url_launcher/url_launcher.h"

namespace qv {

bool openHelpDocument(UrlLauncher& launcher, LinkFile file, const QString& lang)
{
    return launcher.launch(serverDocumentUri(file, true, lang));
}

}  // namespace qv
