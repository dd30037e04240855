/*
 * For each entry, adds a row widget named by its key. The row holds a bold, right-aligned label
 * and an ElidedLabel showing ": " followed by the value. The label's text comes from labelOf, or
 * is the key itself when labelOf is empty. A trailing stretch keeps the rows at the top.
 * ElidedLabel shortens its text only when painting, to whatever width it has then.
 */
#include "core/controls/key_value_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qv {

KeyValueList::KeyValueList(const Entries& entries, const LabelOf& labelOf, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    for (const auto& [key, value] : entries) {
        auto* row = new QWidget(this);
        row->setObjectName(key);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto* label = new QLabel(labelOf ? labelOf(key) : key, row);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Both halves take equal width whatever their texts.
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        auto* shown = new ElidedLabel(QStringLiteral(": ") + value, row);
        shown->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        layout->addWidget(label, 1);
        layout->addWidget(shown, 1);
        column->addWidget(row);
    }
    column->addStretch(1);
}

QWidget* KeyValueList::row(const QString& key) const
{
    // With duplicate keys, only one of the rows of that name is returned.
    return findChild<QWidget*>(key, Qt::FindDirectChildrenOnly);
}

ElidedLabel::ElidedLabel(QString text, QWidget* parent) : QWidget(parent), m_text(std::move(text)) {}

QString ElidedLabel::shownText() const
{
    // Text that fits the current width comes back unchanged; otherwise it is cut at the right with
    // an ellipsis.
    return fontMetrics().elidedText(m_text, Qt::ElideRight, width());
}

QSize ElidedLabel::sizeHint() const
{
    // The hint asks for the full text width, while the minimum width of 0 lets the layout shrink
    // the label as far as it needs.
    return {fontMetrics().horizontalAdvance(m_text), fontMetrics().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {0, fontMetrics().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shownText());
}

}  // namespace qv
