/*
 * Shows a server markdown document in a page. loadMarkdownDocument gets the text from the page
 * cache, keyed by the MD5 of the address, or fetches it with the service client and caches a
 * status-200 answer. Anything else reports an empty document or a failure. The constructor builds
 * a title bar and a stacked body of waiting, error and document panes, then starts the load. When
 * the load ends, showLoad turns the stack to the error or to the document.
 */
#include "online/agreement/markdown_view_page.h"

#include "core/base/uncaught.h"
#include "core/controls/glyph_icon.h"
#include "core/controls/markdown_text.h"
#include "core/controls/material_icons.h"
#include "core/controls/page_title.h"
#include "core/router/router_app.h"
#include "online/documents/page_cache.h"
#include "online/http/http_clients.h"

#include <QCryptographicHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

}  // namespace

QString documentCacheKey(const QString& url)
{
    // The hash covers the whole address, query and fragment included. So "x.md" and "x.md#b" are
    // separate keys, and each is fetched on its own.
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Md5).toHex());
}

void loadMarkdownDocument(const QString& url, PageCache& cache, const AppContext& context, QObject* page,
                          std::function<void(const DocumentLoad& load)> done)
{
    const QString key = documentCacheKey(url);
    // A cached value counts only if it converts to a string. When it does, `done` runs
    // synchronously, before the page's constructor returns.
    if (const std::optional<QVariant> cached = cache.get(key); cached && cached->canConvert<QString>()) {
        done({false, cached->toString()});
        return;
    }
    const QUrl address(url, QUrl::StrictMode);
    if (!url.isEmpty() && !address.isValid()) {
        done({false, QString()});
        return;
    }
    // Only web addresses are read: the address may come from a server notice, and the network
    // layer would also read local files.
    if (!isWebAddress(address)) {
        done({true, QStringLiteral("No host specified in URI ") + url});
        return;
    }
    // The reply is tied to `page`, and the callback holds `cache` by reference, so the cache must
    // outlive any request still running. The key is copied into the callback.
    context.services.clients.serviceClient()->get(address, page,
                                                  [&cache, key, done = std::move(done)](const HttpResponse& response) {
                                                      // With no answer at all, such as a closed port, the
                                                      // load fails with the transport's error text.
                                                      if (!response.answered) {
                                                          done({true, response.error});
                                                          return;
                                                      }
                                                      // Any other status, 404 included, gives an empty
                                                      // document and caches nothing, so a later opening
                                                      // asks again.
                                                      if (response.status != 200) {
                                                          done({false, QString()});
                                                          return;
                                                      }
                                                      const QString text = QString::fromUtf8(response.body);
                                                      // The text is cached before `done` runs.
                                                      cache.put(key, text);
                                                      done({false, text});
                                                  });
}

MarkdownViewPage::MarkdownViewPage(const AppContext& context, PageCache& cache, QString rtn, QString url,
                                   QWidget* parent)
    : QWidget(parent), m_context(context), m_rtn(std::move(rtn)), m_url(std::move(url)),
      m_back(
          glyphToolButton(QStringLiteral("markdownViewBack"), materialIcon::arrowBack, {}, QStyle::SP_ArrowBack, this)),
      m_title(pageTitle(QString(), this)), m_body(new QStackedWidget(this)), m_error(new QLabel(this)),
      m_document(new MarkdownText(this))
{
    setObjectName(QStringLiteral("markdownViewPage"));
    auto* titleBar = new QHBoxLayout;
    titleBar->setContentsMargins(8, 8, 24, 8);
    titleBar->setSpacing(12);
    titleBar->addWidget(m_back);
    titleBar->addWidget(m_title, 1);

    auto* progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("markdownViewProgress"));
    // A range of 0 to 0 makes the bar a busy indicator with no percentage.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedWidth(160);
    auto* waiting = new QWidget(this);
    auto* waitingLayout = new QVBoxLayout(waiting);
    waitingLayout->addWidget(progress, 0, Qt::AlignCenter);
    m_error->setObjectName(QStringLiteral("markdownViewError"));
    // The error text can come from the address or the network, so it is shown as plain text, never
    // as rich text.
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    m_error->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_error->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_document->setObjectName(QStringLiteral("markdownViewDocument"));
    // The waiting pane is added first, so it shows until showLoad runs. It has no object name,
    // which the tests use to tell "still loading".
    m_body->addWidget(waiting);
    m_body->addWidget(m_error);
    m_body->addWidget(m_document);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(titleBar);
    auto* bodyLayout = new QVBoxLayout;
    bodyLayout->setContentsMargins(24, 8, 24, 16);
    bodyLayout->addWidget(m_body);
    layout->addLayout(bodyLayout, 1);

    connect(m_back, &QToolButton::clicked, this, [this] { m_context.app().router().goNamed(m_rtn); });
    m_title->setText(QStringLiteral("markdown view"));
    // The load starts inside the constructor, so a cached document is already shown when the page
    // is handed to the router.
    guarded(QStringLiteral("MarkdownViewPage.loadMarkdownDocument"), [this, &cache] {
        loadMarkdownDocument(m_url, cache, m_context, this, [this](const DocumentLoad& load) { showLoad(load); });
    });
}

void MarkdownViewPage::showLoad(const DocumentLoad& load)
{
    // A failed load shows "Error: " and its text. Anything else, even an empty text, goes to the
    // document pane, so a 404 shows a blank document.
    if (load.failed) {
        m_error->setText(QStringLiteral("Error: ") + load.text);
        m_body->setCurrentWidget(m_error);
        return;
    }
    m_document->setMarkdownText(load.text);
    m_body->setCurrentWidget(m_document);
}

}  // namespace qv
