// The message a later start sends to the running instance: its argument list as one JSON array of
// texts, at most kMaxArgumentMessageBytes long.
#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace qv {

inline constexpr qsizetype kMaxArgumentMessageBytes = 64 * 1024;

QByteArray encodeArgumentMessage(const QStringList& args);

// The argument list, or nothing when `message` is too long, is not JSON, is not an array or holds an
// item that is not a text or holds a NUL.
std::optional<QStringList> decodeArgumentMessage(const QByteArray& message);

}  // namespace qv
