/*
 * Keeps a list of texts in m_items and mirrors it as one chip per item in a flow layout, with the
 * entry field above them in an outline box. The add button and Return in the field both run
 * addTextListItem. It checks the text with checkTextListItem, shows the result as the field's
 * message, and on success appends the text, adds a chip, clears the field and reports. appendItem
 * adds without the item check or a report. A chip's delete request removes the first equal item
 * and the first chip with that text, then reports the change.
 */
#include "settings/tab_toolkit/text_list_input.h"

#include "core/base/uncaught.h"
#include "core/controls/flow_layout.h"
#include "core/controls/glyph_icon.h"
#include "core/controls/material_icons.h"
#include "settings/tab_toolkit/input_chip.h"
#include "settings/tab_toolkit/outline_box.h"
#include "settings/tab_toolkit/outlined_field.h"

#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

// The checks run in a fixed order and the first one that fails gives the message. An empty text
// fails before the limit, so an empty text on a full list gets the empty message. With count 5 and
// maxItems 5 the limit message reads "limit reached, max 5.". With no itemCheck, a text that
// passes both checks gives "".
QString checkTextListItem(const QString& text, qsizetype count, int maxItems, const ItemCheck& itemCheck)
{
    if (text.isEmpty())
        return QStringLiteral("please enter your text.");
    // With maxItems of 0 or less, every non-empty text is refused.
    if (count >= maxItems)
        return QStringLiteral("limit reached, max %1.").arg(maxItems);
    return itemCheck ? itemCheck(text) : QString();
}

TextListInput::TextListInput(const QString& label, const QStringList& items, int maxItems, Changed onChanged,
                             ItemCheck itemCheck, QWidget* parent)
    : QWidget(parent), m_field(new OutlinedField(label, QString())), m_chipArea(new QWidget),
      m_chips(new FlowLayout(m_chipArea, 8, 4)), m_maxItems(maxItems), m_onChanged(std::move(onChanged)),
      m_itemCheck(std::move(itemCheck)), m_items(items)
{
    setObjectName(QStringLiteral("textListInput"));
    auto* box = new OutlineBox(this);
    // The field and chip area are reparented into the box so that the box's column lays them out
    // inside its outline.
    m_field->setParent(box);
    m_chipArea->setParent(box);
    m_field->edit()->setObjectName(QStringLiteral("textListField"));
    QToolButton* add = m_field->addButton(false, QStringLiteral("textListAdd"), QStringLiteral("add"),
                                          glyphIcon(materialIcon::add, QStyle::SP_FileDialogNewFolder));
    m_chips->setContentsMargins(0, 0, 0, 0);
    // Initial items get chips here but are not reported.
    for (const QString& item : m_items)
        addChip(item);

    auto* column = new QVBoxLayout(box);
    // The box's own margin is used on all four sides, so the contents sit inside the outline.
    column->setContentsMargins(box->margin(), box->margin(), box->margin(), box->margin());
    column->setSpacing(8);
    column->addWidget(m_field);
    column->addWidget(m_chipArea);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);

    // Clicking and pressing Return take the same path, so both are checked the same way.
    connect(add, &QToolButton::clicked, this, &TextListInput::addTextListItem);
    connect(m_field->edit(), &QLineEdit::returnPressed, this, &TextListInput::addTextListItem);
}

QLineEdit* TextListInput::edit() const
{
    return m_field->edit();
}

QList<InputChip*> TextListInput::chips() const
{
    QList<InputChip*> chips;
    // The chips come back in layout order. qobject_cast yields null for any layout widget that is
    // not an InputChip.
    for (int i = 0; i < m_chips->count(); ++i)
        chips << qobject_cast<InputChip*>(m_chips->itemAt(i)->widget());
    return chips;
}

void TextListInput::addTextListItem()
{
    const QString text = m_field->edit()->text();
    QString problem;
    // The message is stored even when it is empty, so a passing text replaces any earlier problem
    // shown under the field.
    guarded(QStringLiteral("TextListInput"),
            [&] { problem = checkTextListItem(text, m_items.size(), m_maxItems, m_itemCheck); });
    m_field->setMessage(problem);
    if (!problem.isEmpty())
        return;
    // The text is stored exactly as typed, with no trimming.
    m_items << text;
    addChip(text);
    m_field->edit()->clear();
    report(text);
}

bool TextListInput::appendItem(const QString& text)
{
    if (m_items.size() >= m_maxItems) {
        // The message is built with an empty item check, so only the empty-text and limit messages
        // can appear here.
        m_field->setMessage(checkTextListItem(text, m_items.size(), m_maxItems, {}));
        return false;
    }
    m_items << text;
    addChip(text);
    return true;
}

void TextListInput::addChip(const QString& text)
{
    auto* chip = new InputChip(text, m_chipArea);
    // The lambda captures the chip, so deleteItem learns which chip's text to remove.
    connect(chip, &InputChip::deleteRequested, this, [this, chip] { deleteItem(chip); });
    m_chips->addWidget(chip);
    chip->show();
}

void TextListInput::deleteItem(InputChip* chip)
{
    // Of equal items the first goes, whichever of their chips was tapped.
    const QString text = chip->text();
    // indexOf finds the first equal text, so for duplicates the earliest item goes.
    m_items.removeAt(m_items.indexOf(text));
    for (InputChip* candidate : chips()) {
        if (candidate->text() == text) {
            m_chips->removeWidget(candidate);
            // The chip is hidden at once, and deleteLater frees it only after pending events,
            // including the delete request that is still being emitted from it.
            candidate->hide();
            candidate->deleteLater();
            break;
        }
    }
    // Without this, the surrounding layout would keep the chip area's old height after a row of
    // chips empties.
    m_chipArea->updateGeometry();
    // The removed text is reported together with the list as it stands after the removal.
    report(text);
}

void TextListInput::report(const QString& item)
{
    guarded(QStringLiteral("TextListInput"), [&] {
        if (m_onChanged)
            m_onChanged(item, m_items);
    });
}

}  // namespace qv
