// The guard that keeps exceptions off the Qt event loop. Every slot, timer callback and dialog
// continuation runs inside guarded(); an exception that escapes it goes to the installed sink (the
// application logger's "Uncaught app exception" entry) and the event loop goes on.
#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

namespace qv {

// Receives each escaped exception with the place it escaped from.
using UncaughtSink = std::function<void(const QString& where, std::exception_ptr error)>;

// Installs the sink for the process and returns the previous one. Without a sink, one line goes to
// standard error.
UncaughtSink setUncaughtSink(UncaughtSink sink);

// Hands an escaped exception to the sink.
void reportUncaught(const QString& where, std::exception_ptr error) noexcept;

// The text of an exception: what() for std::exception, "unknown exception" otherwise.
QString describeException(std::exception_ptr error);

template <class F>
void guarded(const QString& where, F&& body) noexcept
{
    try {
        std::forward<F>(body)();
    } catch (...) {
        reportUncaught(where, std::current_exception());
    }
}

}  // namespace qv
