// The markdown view ("/mdview"): a document of the maker's server shown inside the application,
// loaded once per opening and kept in the run's page cache, so a later opening of the same address
// makes no request. Links in the document are not followed; the back arrow returns to the route
// the opener named.
#pragma once

#include "online/page_host/context/app_services.h"

#include <QWidget>

#include <functional>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace qv {

class MarkdownText;
class PageCache;

// The cache key of a document address: the lower-case hexadecimal MD5 of its UTF-8 bytes.
QString documentCacheKey(const QString& url);

// The outcome of a document load: the text, or the error of a request that got no answer.
struct DocumentLoad {
    bool failed = false;
    QString text;  // the document, or the error's text when failed
};

// Loads the text of `url` for `page`: from the cache, else by GET with `client` (status 200 is
// stored in the cache and given; any other status gives ""). An address that does not parse gives
// ""; one that is no web address with a host fails, as does a request without an answer. `done`
// runs at once for a cached text and not at all when `page` has gone.
void loadMarkdownDocument(const QString& url, PageCache& cache, const AppContext& context, QObject* page,
                          std::function<void(const DocumentLoad& load)> done);

class MarkdownViewPage final : public QWidget {
    Q_OBJECT
public:
    // `rtn` names the route the back arrow goes to; `url` is the document's address.
    MarkdownViewPage(const AppContext& context, PageCache& cache, QString rtn, QString url, QWidget* parent = nullptr);

    const QString& rtn() const { return m_rtn; }
    const QString& url() const { return m_url; }

private:
    void showLoad(const DocumentLoad& load);

    const AppContext& m_context;
    QString m_rtn;
    QString m_url;
    QToolButton* m_back;
    QLabel* m_title;
    QStackedWidget* m_body;
    QLabel* m_error;
    MarkdownText* m_document;
};

}  // namespace qv
