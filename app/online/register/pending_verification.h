// The pending e-mail verification in the key store: the server's record number, the address it was
// asked for and when its code expires. Sign-up and the forgotten-password request write it; a
// successful verification removes it.
#pragma once

#include <QJsonObject>
#include <QString>

namespace qv {

class HashKeyStore;

struct PendingVerification {
    qint64 id = 0;  // 0: no record
    QString email;
    QString expired;
};

PendingVerification readPendingVerification(const HashKeyStore& store);
// From the answer's item: its "id" and "expried".
void storePendingVerification(HashKeyStore& store, const QJsonObject& item, const QString& email);
void clearPendingVerification(HashKeyStore& store);

}  // namespace qv
