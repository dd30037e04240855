/*
 * Fetches the server's font-family document, or takes it from the page cache, and turns its JSON
 * text into the families offered for one locale plus the fallback families of one OS.
 * loadFontFamilyList only delivers text through its callback. readFontFamilyDocument is a separate
 * step that parses that text and throws FontDocumentError on a shape it cannot use, so a caller
 * loads first and can read the same text again later for another locale. Only a 200 answer's body
 * goes into the cache under kFontFamilyCacheKey.
 */
#include "settings/setting_pages/font_family_list.h"

#include "core/l10n/link_file.h"
#include "online/documents/document_address.h"
#include "online/documents/page_cache.h"
#include "online/http/http_client.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace qv {

namespace {

// Checks every element, so ["A", 3] throws even though its first item is a text, while an empty
// array gives an empty list; `what` names the member in the error text.
QStringList textList(const QJsonValue& value, const QString& what)
{
    if (!value.isArray())
        throw FontDocumentError((what + QStringLiteral(" is not a list of texts")).toStdString());
    QStringList texts;
    for (const QJsonValue& item : value.toArray()) {
        if (!item.isString())
            throw FontDocumentError((what + QStringLiteral(" is not a list of texts")).toStdString());
        texts << item.toString();
    }
    return texts;
}

}  // namespace

void loadFontFamilyList(HttpClient& client, PageCache& cache, QObject* context,
                        std::function<void(const FontFamilyLoad&)> done)
{
    // A cached entry counts only when it holds a QString, so any other value stored under the key
    // falls through to a new request.
    if (const std::optional<QVariant> cached = cache.get(kFontFamilyCacheKey);
        cached && cached->typeId() == QMetaType::QString) {
        done({cached->toString(), std::nullopt});
        return;
    }
    client.get(serverDocumentUri(LinkFile::qvoAppFontFamily), context,
               [&cache, done = std::move(done)](const HttpResponse& response) {
                   if (!response.answered) {
                       done({QString(), response.error});
                       return;
                   }
                   // A non-200 answer delivers an empty text with no error and is not cached, so
                   // the next load asks again; reading that empty text offers only System Font.
                   if (response.status != 200) {
                       done({});
                       return;
                   }
                   const QString body = QString::fromUtf8(response.body);
                   cache.put(kFontFamilyCacheKey, body);
                   done({body, std::nullopt});
               });
}

FontFamilyDocument readFontFamilyDocument(const QString& text, const QString& localeName, const QString& os)
{
    FontFamilyDocument document;
    if (!text.isEmpty()) {
        QJsonParseError parseError{};
        const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8(), &parseError);
        if (!json.isObject())
            throw FontDocumentError("the font-family document is not a JSON object");
        const QJsonObject root = json.object();
        const QJsonValue locales = root.value(QStringLiteral("locale"));
        if (!locales.isObject())
            throw FontDocumentError("the font-family document has no \"locale\" object");
        const QJsonObject byLocale = locales.toObject();
        // A locale missing from the "locale" object leaves names empty; e.g.
        // {"locale":{"zh_CN":["A","B"]}} read for zh_CN gives A, B, System Font, and for en_US
        // only System Font.
        if (byLocale.contains(localeName))
            document.names = textList(byLocale.value(localeName), QStringLiteral("the font list of ") + localeName);
        if (root.contains(os))
            document.fallback = textList(root.value(os), QStringLiteral("the fallback list of ") + os);
    }
    document.names << kSystemFont;
    return document;
}

}  // namespace qv
