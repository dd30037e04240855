// Where each server document lies: its path template ("{{lang}}" stands for the language) and the
// address it is read from, either directly under the web root or through the service's text-file
// endpoint.
#pragma once

#include "core/l10n/link_file.h"

#include <QUrl>

namespace qv {

// The path template of `file`, relative to the server's web root.
QString linkFilePath(LinkFile file);

// The languages the server has documents in; any other language reads the English ones.
QString documentLanguage(const QString& lang);

// The address of `file` in `lang`: under the web root when `direct`, otherwise the text-file
// endpoint with the document path as its `file` query parameter.
QUrl serverDocumentUri(LinkFile file, bool direct = false, const QString& lang = QStringLiteral("en"));

}  // namespace qv
