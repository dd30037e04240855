// Reading and writing the Prefs page's YAML files on a worker thread, so the UI thread never waits
// for the disk. The work runs in the order it was asked for, one piece at a time. The answer comes
// back on the UI thread and is dropped when its receiver is gone.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

namespace qv {

// Writes `data` to `path`, replacing a file there only once the whole text is written, so a failed
// write leaves the old file as it was. The file written is readable by its owner only (0600).
// `done` gets "" or the error's text.
void writeFileInBackground(const QString& path, QByteArray data, QObject* receiver,
                           std::function<void(const QString& error)> done);

// Reads the whole file at `path`. `done` gets its bytes and "", or the error's text.
void readFileInBackground(const QString& path, QObject* receiver,
                          std::function<void(const QByteArray& data, const QString& error)> done);

}  // namespace qv
