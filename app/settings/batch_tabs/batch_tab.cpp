/*
 * Builds the batch tab: three multi-line fields for the record's sources, commands and scripts
 * lists, each list shown one item a line. An edit of any field rebuilds only that list from the
 * field's lines. It does so on a copy of the current record and stores the whole copy under
 * "collect", so the other two lists keep their current values.
 */
#include "settings/batch_tabs/batch_tab.h"

#include "core/base/string_lists.h"
#include "settings/batch_tabs/field_lines.h"
#include "settings/tab_toolkit/outlined_field.h"
#include "settings/tab_toolkit/tab_column.h"

#include <QVBoxLayout>

namespace qv {

BatchTab::BatchTab(const PrefsTabContext& context, QWidget* parent) : PrefsTab(context, parent)
{
    setObjectName(QStringLiteral("batchTab"));
    struct Field {
        const char* name;
        ListField list;
        const char* label;
        const char* hint;
    };
    // Each entry pairs a field's object name with a pointer to the list member it edits and the
    // caption and hint it shows.
    static const Field kFields[] = {
        {"sourcesField", &qz::ConfigRecord::sources, "file|directory for ui input", "Enter your file|directory."},
        {"commandsField", &qz::ConfigRecord::commands, "commands", "Enter your sub commands."},
        {"scriptsField", &qz::ConfigRecord::scripts, "scripts", "Enter your shell commands."},
    };
    QVBoxLayout* column = makeTabColumn(*this);
    // Each item of a list shows on a line of its own.
    for (const Field& field : kFields) {
        // The member pointer is captured by value, so each field's edits write back to its own
        // list.
        addMultiLineField(*column, QString::fromLatin1(field.name), QString::fromLatin1(field.label),
                          QString::fromLatin1(field.hint), toQStrings(record().*field.list).join(QLatin1Char('\n')),
                          [this, list = field.list](const QString& text) { storeList(list, text); });
    }
    column->addStretch();
}

void BatchTab::storeList(ListField list, const QString& text)
{
    qz::ConfigRecord changed = record().copyWith({});
    // Clearing first makes the list exactly the field's lines: the text "a\nb\n" gives {"a", "b"},
    // and an empty text gives an empty list.
    changed.*list = {};
    for (const QString& line : fieldLines(text))
        (changed.*list).push_back(line.toStdString());
    store(QStringLiteral("collect"), changed);
}

}  // namespace qv
