// A column of rows, one per entry: the key's label in bold on the left half, aligned right, and
// ": " with the value on the right half, on one line, cut with an ellipsis when too long.
#pragma once

#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace qv {

class KeyValueList final : public QWidget {
    Q_OBJECT
public:
    using Entries = std::vector<std::pair<QString, QString>>;
    using LabelOf = std::function<QString(const QString& key)>;

    KeyValueList(const Entries& entries, const LabelOf& labelOf, QWidget* parent = nullptr);

    // The row of `key` (its object name is the key), none when there is no such entry.
    QWidget* row(const QString& key) const;
};

// A one-line text that is cut with an ellipsis to the width it gets.
class ElidedLabel final : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(QString text, QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    // The text as it shows at the current width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

}  // namespace qv
