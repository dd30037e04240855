/*
 * Builds the metadata tab: three multi-line fields for the record's name, description and authors
 * strings. An edit copies the record, replaces the one string with the field's whole text and
 * stores the copy under "metadata". So each keystroke stores once, and the other two strings keep
 * their current values.
 */
#include "settings/batch_tabs/metadata_tab.h"

#include "settings/tab_toolkit/outlined_field.h"
#include "settings/tab_toolkit/tab_column.h"

#include <QVBoxLayout>

namespace qv {

MetadataTab::MetadataTab(const PrefsTabContext& context, QWidget* parent) : PrefsTab(context, parent)
{
    setObjectName(QStringLiteral("metadataTab"));
    struct Field {
        const char* name;
        TextField text;
        const char* label;
        const char* hint;
    };
    static const Field kFields[] = {
        {"nameField", &qz::ConfigRecord::name, "name", "Enter your config name."},
        {"descriptionField", &qz::ConfigRecord::description, "description", "Enter your config description."},
        {"authorsField", &qz::ConfigRecord::authors, "authors", "Enter your email."},
    };
    QVBoxLayout* column = makeTabColumn(*this);
    for (const Field& field : kFields) {
        // Unlike the batch tab, the text is kept whole here, so a line break typed into a field
        // stays inside the stored string.
        addMultiLineField(*column, QString::fromLatin1(field.name), QString::fromLatin1(field.label),
                          QString::fromLatin1(field.hint), QString::fromStdString(record().*field.text),
                          [this, text = field.text](const QString& value) { storeText(text, value); });
    }
    column->addStretch();
}

void MetadataTab::storeText(TextField field, const QString& value)
{
    qz::ConfigRecord changed = record().copyWith({});
    // Only this member of the copy differs from the current record when it is stored.
    changed.*field = value.toStdString();
    store(QStringLiteral("metadata"), changed);
}

}  // namespace qv
