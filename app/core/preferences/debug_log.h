// The developer log: a debugging channel of its own, apart from the application log, for traces
// that help while developing (cache hits and misses, unreadable inputs). Code that writes to it
// takes a DebugLog at construction, so tests can read what was written.
#pragma once

#include <QString>

#include <functional>

namespace qv {

// Writes one line to the developer log.
using DebugLog = std::function<void(const QString& line)>;

// A developer log on Qt's debug output (category "qv.developer"); each line carries its sequence
// number and the time of day, counted per returned log.
DebugLog qtDebugLog();

}  // namespace qv
