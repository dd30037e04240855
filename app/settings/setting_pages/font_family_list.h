// The font-family document of the server and what the font page reads from it: the families
// offered for the current locale and the fallback families of the running OS. The document is
// fetched once per run and then served from the page cache.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

namespace qv {

class HttpClient;
class PageCache;

// The page cache's key of the document text.
inline const QString kFontFamilyCacheKey = QStringLiteral("fontfamily");
// The row that stands for the platform's own font (no family).
inline const QString kSystemFont = QStringLiteral("System Font");

// The outcome of loading the document: its text ("" for an answer other than 200), or the error of
// a request that got no answer.
struct FontFamilyLoad {
    QString text;
    std::optional<QString> error;
};

// Delivers the cached text at once; otherwise GETs the document through the text-file endpoint with
// `client`, caches a 200 answer's body and delivers it. `done` is dropped when `context` has gone.
void loadFontFamilyList(HttpClient& client, PageCache& cache, QObject* context,
                        std::function<void(const FontFamilyLoad&)> done);

// The document cannot be read as the page needs it; what() says why.
class FontDocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct FontFamilyDocument {
    // The families of the locale, then "System Font".
    QStringList names;
    // The fallback families of the OS; none when the document has no member for it.
    std::optional<QStringList> fallback;
};

// Reads `text` for the locale name ("zh_CN") and the OS ("windows"). An empty text offers only
// "System Font". Throws FontDocumentError for a text that is not a JSON object, has no "locale"
// object, or whose locale or OS member is not a list of texts.
FontFamilyDocument readFontFamilyDocument(const QString& text, const QString& localeName, const QString& os);

}  // namespace qv
