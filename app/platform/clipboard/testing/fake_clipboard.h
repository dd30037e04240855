// A clipboard for tests: plain fields, never the system's clipboard.
#pragma once

#include "platform/clipboard/clipboard.h"

namespace qv {

class FakeClipboard final : public Clipboard {
public:
    QString heldText;
    QStringList heldFiles;

    QString text() const override { return heldText; }
    void setText(const QString& text) override { heldText = text; }
    QStringList files() const override { return heldFiles; }
};

}  // namespace qv
