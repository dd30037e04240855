#include "online/http/form_encoding.h"

#include <QUrl>

namespace qv {

QByteArray encodeForm(const TextPairs& fields)
{
    QByteArray body;
    for (const auto& [name, value] : fields) {
        if (!body.isEmpty())
            body += '&';
        // toPercentEncoding leaves exactly the unreserved characters as they are.
        body += QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    }
    return body;
}

}  // namespace qv
