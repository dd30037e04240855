/*
 * A read-only selectable label, word-wrapped in the system fixed font, that shows "filter: " and
 * the record's options as filterOptions spells them.
 */
#include "work/console/filter_summary.h"

#include "work/command_text/option_parts.h"

#include <QFontDatabase>

namespace qv {

FilterSummary::FilterSummary(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("filterSummary"));
    // Plain text, so quotes and angle brackets in patterns show as written.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setWordWrap(true);
    // As the command lines show the same options.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
}

void FilterSummary::showRecord(const qz::ConfigRecord& record)
{
    setText(QStringLiteral("filter: ") + QString::fromStdString(filterOptions(record)));
}

}  // namespace qv
