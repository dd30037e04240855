/*
 * Builds the search tab from the record's search section: the expression and replacement fields, a
 * chip for each expression option, and the line-by-line check box. Every edit goes through
 * storeSearch, which applies one change to a copy's search section and stores it under "search",
 * so the section is always stored whole. recordChanged refreshes only the check box from the
 * record.
 */
#include "settings/filter_tabs/search_tab.h"

#include "core/base/uncaught.h"
#include "core/controls/filter_chip_wrap.h"
#include "settings/tab_toolkit/outlined_field.h"
#include "settings/tab_toolkit/tab_column.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qv {

namespace {

// The option a chip stands for; none for a name that is no chip's.
bool* optionFlag(qz::SearchSection& search, const QString& name)
{
    // Chip names map onto the section's four flags by exact, case-sensitive match.
    if (name == QLatin1String("reI"))
        return &search.rei;
    if (name == QLatin1String("reU"))
        return &search.reu;
    if (name == QLatin1String("reM"))
        return &search.rem;
    if (name == QLatin1String("reS"))
        return &search.res;
    // A null lets the chip callback skip the change, while the section is still stored, unchanged.
    return nullptr;
}

}  // namespace

SearchTab::SearchTab(const PrefsTabContext& context, QWidget* parent) : PrefsTab(context, parent)
{
    setObjectName(QStringLiteral("searchTab"));
    const qz::SearchSection& search = record().search;
    QVBoxLayout* column = makeTabColumn(*this);

    auto* regexp =
        new OutlinedField(QStringLiteral("search from regex pattern"), QStringLiteral("Enter your search pattern."));
    m_regexp = regexp->edit();
    m_regexp->setObjectName(QStringLiteral("regexp"));
    // The text is set before the connect, so the initial text stores nothing.
    m_regexp->setText(QString::fromStdString(search.regexp));
    connect(m_regexp, &QLineEdit::textChanged, this, [this](const QString& text) {
        storeSearch([&](qz::SearchSection& section) { section.regexp = text.toStdString(); });
    });
    column->addWidget(regexp);

    auto* replace = new OutlinedField(QStringLiteral("replace to"), QStringLiteral("Enter your replace text."));
    m_replace = replace->edit();
    m_replace->setObjectName(QStringLiteral("replace"));
    m_replace->setText(QString::fromStdString(search.replace));
    connect(m_replace, &QLineEdit::textChanged, this, [this](const QString& text) {
        storeSearch([&](qz::SearchSection& section) { section.replace = text.toStdString(); });
    });
    column->addWidget(replace);

    // Chip order and start states follow the section's flags; these names must match the ones
    // optionFlag checks.
    m_regexpOptions = std::make_shared<ChipStates>(ChipStates{{QStringLiteral("reI"), search.rei},
                                                              {QStringLiteral("reU"), search.reu},
                                                              {QStringLiteral("reM"), search.rem},
                                                              {QStringLiteral("reS"), search.res}});
    auto* options = new FilterChipWrap(QStringLiteral("regexp option"), m_regexpOptions,
                                       [this](const QString& name, bool selected) {
                                           storeSearch([&](qz::SearchSection& section) {
                                               // The flag is looked up in the copy handed to the
                                               // change, not in the live record.
                                               if (bool* flag = optionFlag(section, name))
                                                   *flag = selected;
                                           });
                                       });
    options->setObjectName(QStringLiteral("regexpOptions"));
    column->addWidget(options);

    m_lineByLine = new QCheckBox(QStringLiteral("line by line file processing:"));
    m_lineByLine->setObjectName(QStringLiteral("lineByLine"));
    m_lineByLine->setChecked(search.linebyline);
    // clicked is emitted by user clicks only, not by setChecked, so recordChanged can set the box
    // without storing again.
    connect(m_lineByLine, &QCheckBox::clicked, this,
            [this](bool checked) { storeSearch([&](qz::SearchSection& section) { section.linebyline = checked; }); });
    column->addWidget(m_lineByLine);
    column->addStretch();
}

void SearchTab::recordChanged()
{
    // Only the check box follows the record here; the text fields and option chips keep what they
    // already show.
    m_lineByLine->setChecked(record().search.linebyline);
}

void SearchTab::storeSearch(const std::function<void(qz::SearchSection&)>& change)
{
    // The change runs on the copy's search member inside storeSection, which stores that copy
    // under "search".
    guarded(QStringLiteral("SearchTab"),
            [&] { storeSection(QStringLiteral("search"), [&](qz::ConfigRecord& copy) { change(copy.search); }); });
}

}  // namespace qv
