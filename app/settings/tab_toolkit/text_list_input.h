// A list of texts with a length limit: a field with an add button above a wrap of chips, one per
// item, each with a delete control. An item is checked before it is added; every change is reported
// with the item and the whole list.
#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace qv {

class FlowLayout;
class InputChip;
class OutlinedField;

// The message for a text that may not be added, "" when it may: empty, the list full, then `itemCheck`.
using ItemCheck = std::function<QString(const QString& text)>;
QString checkTextListItem(const QString& text, qsizetype count, int maxItems, const ItemCheck& itemCheck);

class TextListInput final : public QWidget {
    Q_OBJECT
public:
    using Changed = std::function<void(const QString& item, const QStringList& items)>;

    // The control keeps its own copy of `items`.
    TextListInput(const QString& label, const QStringList& items, int maxItems, Changed onChanged,
                  ItemCheck itemCheck = {}, QWidget* parent = nullptr);

    const QStringList& items() const { return m_items; }
    QLineEdit* edit() const;
    OutlinedField* field() const { return m_field; }
    QList<InputChip*> chips() const;

    // Adds the field's text when it passes the check; otherwise shows the check's message.
    void addTextListItem();
    // Adds an item that the owner made, without the item check and without reporting it, unless the
    // list is full: then the limit's message shows and false is answered.
    bool appendItem(const QString& text);

private:
    void addChip(const QString& text);
    void deleteItem(InputChip* chip);
    void report(const QString& item);

    OutlinedField* m_field;
    QWidget* m_chipArea;
    FlowLayout* m_chips;
    int m_maxItems;
    Changed m_onChanged;
    ItemCheck m_itemCheck;
    QStringList m_items;
};

}  // namespace qv
