// The Windows opener: ShellExecuteW with the target as the file to open, so no command interpreter
// ever reads it.
#pragma once

#ifdef _WIN32

#include "platform/system_opener/system_opener.h"

#include <QObject>

namespace qv {

class ShellSystemOpener final : public QObject, public SystemOpener {
    Q_OBJECT
public:
    void open(const QString& target, Done done) override;
};

}  // namespace qv

#endif
