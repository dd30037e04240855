// The clipboard over Qt's, for Linux and Windows alike (Qt speaks the system's clipboard formats,
// CF_HDROP on Windows and text/uri-list elsewhere).
#pragma once

#include "platform/clipboard/clipboard.h"

namespace qv {

class QtClipboard final : public Clipboard {
public:
    QString text() const override;
    void setText(const QString& text) override;
    QStringList files() const override;
};

}  // namespace qv
