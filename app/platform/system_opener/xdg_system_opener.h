// The Linux opener: "xdg-open" with the target as its one argument, started directly (no shell).
#pragma once

#ifndef _WIN32

#include "platform/system_opener/system_opener.h"

#include <QObject>

namespace qv {

class XdgSystemOpener final : public QObject, public SystemOpener {
    Q_OBJECT
public:
    // `program` is "xdg-open", found on the PATH, unless another is named.
    explicit XdgSystemOpener(QString program = QStringLiteral("xdg-open"));
    // Hand-overs still running are stopped without calling their `done`.
    ~XdgSystemOpener() override;

    void open(const QString& target, Done done) override;

private:
    QString m_program;
};

}  // namespace qv

#endif
