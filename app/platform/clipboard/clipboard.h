// The system clipboard as the application uses it: reading and putting a text, and reading the
// files a file manager copied.
#pragma once

#include <QString>
#include <QStringList>

namespace qv {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // The plain text on the clipboard; "" when it holds none.
    virtual QString text() const = 0;
    virtual void setText(const QString& text) = 0;
    // The local paths of the files on the clipboard, in order; empty when it holds none.
    virtual QStringList files() const = 0;
};

}  // namespace qv
