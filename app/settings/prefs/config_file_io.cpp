#include "settings/prefs/config_file_io.h"

#include "core/base/uncaught.h"
#include "core/app_config/config_file_text.h"
#include "core/app_config/owner_only.h"
#include "engine/config/config_error.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QSaveFile>
#include <QThreadPool>

namespace qv {

namespace {

// One worker takes the reads and writes in the order they were asked for, so that of two quick
// saves to one path the later one is what the file holds, and a read sees the saves before it.
QThreadPool& filePool()
{
    static QThreadPool* pool = [] {
        auto* created = new QThreadPool(QCoreApplication::instance());
        created->setMaxThreadCount(1);
        return created;
    }();
    return *pool;
}

// Hands `answer` to the UI thread, where it runs unless `receiver` has gone meanwhile.
void answerOnUiThread(QPointer<QObject> receiver, std::function<void()> answer)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [receiver, answer = std::move(answer)] {
            if (receiver)
                guarded(QStringLiteral("config file"), answer);
        },
        Qt::QueuedConnection);
}

QString writeWhole(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The text may hold an archive password: the file is for the user only, also when it replaces
    // one that others could read.
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return file.errorString();
    if (file.write(data) != data.size())
        return file.errorString();
    if (!file.commit())
        return file.errorString();
    // On Windows the mode above is only the read-only flag: the file gets the user's default ACL.
    if (!restrictToOwner(path))
        return QStringLiteral("cannot restrict the file to its owner");
    return {};
}

}  // namespace

void writeFileInBackground(const QString& path, QByteArray data, QObject* receiver,
                           std::function<void(const QString& error)> done)
{
    QPointer<QObject> target(receiver);
    filePool().start([path, data = std::move(data), target, done = std::move(done)] {
        const QString error = writeWhole(path, data);
        answerOnUiThread(target, [done, error] { done(error); });
    });
}

void readFileInBackground(const QString& path, QObject* receiver,
                          std::function<void(const QByteArray& data, const QString& error)> done)
{
    QPointer<QObject> target(receiver);
    filePool().start([path, target, done = std::move(done)] {
        QByteArray data;
        QString error;
        // Only a regular file up to the configuration cap: a FIFO chosen in its place would hold
        // the pool's one worker, and every later save with it.
        try {
            data = QByteArray::fromStdString(readConfigText(path));
        } catch (const qz::ConfigError& e) {
            error = QString::fromUtf8(e.what());
        }
        answerOnUiThread(target, [done, data, error] { done(data, error); });
    });
}

}  // namespace qv
