// The error observer the application root installs on the log: one line on the debug console for
// each error and exception entry, naming the operating system it runs on.
#pragma once

#include "core/logger/app_logger.h"

namespace qv {

class AppErrorObserver final : public LogObserver {
public:
    // `console` receives each line; the default writes to standard error.
    explicit AppErrorObserver(QString osName, AppLogger::ConsoleWriter console = {});

    const QString& osName() const { return m_osName; }

    // "---AppErrorObserver--- <os> ---onError--- <message>"
    void onError(const LogEntry& entry) override;
    // "---AppErrorObserver--- <os> ---onException--- <message>"
    void onException(const LogEntry& entry) override;

private:
    QString m_osName;
    AppLogger::ConsoleWriter m_console;
};

}  // namespace qv
