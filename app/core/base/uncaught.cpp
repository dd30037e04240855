#include "core/base/uncaught.h"

#include <QMutex>

#include <cstdio>

namespace qv {

namespace {

// Exceptions may escape on worker threads too, so the sink is read under a lock.
QMutex g_sinkLock;
UncaughtSink& sinkSlot()
{
    static UncaughtSink sink;
    return sink;
}

}  // namespace

UncaughtSink setUncaughtSink(UncaughtSink sink)
{
    QMutexLocker lock(&g_sinkLock);
    std::swap(sinkSlot(), sink);
    return sink;
}

QString describeException(std::exception_ptr error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
    }
    return QStringLiteral("unknown exception");
}

void reportUncaught(const QString& where, std::exception_ptr error) noexcept
{
    try {
        UncaughtSink sink;
        {
            QMutexLocker lock(&g_sinkLock);
            sink = sinkSlot();
        }
        if (sink) {
            sink(where, error);
            return;
        }
        std::fprintf(stderr, "Uncaught app exception in %s: %s\n", where.toUtf8().constData(),
                     describeException(error).toUtf8().constData());
    } catch (...) {
        std::fputs("Uncaught app exception (its report failed)\n", stderr);
    }
}

}  // namespace qv
