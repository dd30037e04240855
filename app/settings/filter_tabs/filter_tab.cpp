/*
 * Builds the filter tab's column from the record: a pattern field, an exclude list of at most ten,
 * the size range, the after and before date-time bounds, and a chip for each result field. Each
 * control starts from its record value. On every edit it hands storeFilter a change that names
 * only its own field, and that change is stored under "filter". The chips instead call
 * storeFields, which rebuilds the whole list and stores it under "fields". Stored time bounds read
 * as the date, an optional "T" and the time; size bounds read as the value, then the unit.
 */
#include "settings/filter_tabs/filter_tab.h"

#include "core/base/string_lists.h"
#include "core/base/uncaught.h"
#include "online/page_host/context/app_services.h"
#include "core/controls/filter_chip_wrap.h"
#include "engine/results/enums.h"
#include "engine/vars/date_parse.h"
#include "settings/tab_toolkit/date_time_input.h"
#include "settings/tab_toolkit/outlined_field.h"
#include "settings/tab_toolkit/size_range_input.h"
#include "settings/tab_toolkit/tab_column.h"
#include "settings/tab_toolkit/text_list_input.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace qv {

namespace {

// A time bound's start: its date, and its time of day when the text has one ("20240305" has none).
// A text that is no date and time starts the control empty.
std::optional<DateTimeStart> timeBoundStart(const std::string& text)
{
    // A text that does not parse yields no start, so "yesterday" leaves both the date and the time
    // edit empty.
    const auto parsed = qz::parseIsoDateTime(text);
    if (!parsed)
        return std::nullopt;
    const qz::LocalDateTime local = qz::toLocal(*parsed);
    DateTimeStart start{QDate(local.year, local.month, local.day), std::nullopt};
    // Only a T, t or space marks a time of day. "20240102T153000" starts with 15:30:00, while
    // "20240305" gives the date alone and an empty time edit, even though the parsed value still
    // carries a time.
    if (text.find_first_of("Tt ") != std::string::npos)
        start.time = QTime(local.hour, local.minute, local.second);
    return start;
}

// The stored bound: the date, then "T" and the time when there is one; "" when both are empty.
std::string timeBoundText(const QString& date, const QString& time)
{
    // "20240102" and "153000" give "20240102T153000". An empty time gives the date alone, so
    // clearing the time keeps the date as the bound.
    return (time.isEmpty() ? date : date + QLatin1Char('T') + time).toStdString();
}

std::string sizeBoundText(const QString& value, const QString& unit)
{
    // An empty value drops the unit: "5" and "G" give "5G", while "" and "G" give "".
    return value.isEmpty() ? std::string() : (value + unit).toStdString();
}

}  // namespace

FilterTab::FilterTab(const PrefsTabContext& context, QWidget* parent) : PrefsTab(context, parent)
{
    setObjectName(QStringLiteral("filterTab"));
    const qz::ConfigRecord& config = record();
    const Clock& clock = app().services.clock;
    QVBoxLayout* column = makeTabColumn(*this);

    auto* pattern = new OutlinedField(QStringLiteral("glob list pattern"), QStringLiteral("Enter your glob pattern."));
    m_pattern = pattern->edit();
    m_pattern->setObjectName(QStringLiteral("pattern"));
    // The text is set before the connect below, so filling the field from the record stores
    // nothing.
    m_pattern->setText(QString::fromStdString(config.pattern));
    connect(m_pattern, &QLineEdit::textChanged, this,
            [this](const QString& text) { storeFilter({.pattern = text.toStdString()}); });
    column->addWidget(pattern);

    // The 10 caps the list; an item past it is refused and nothing is stored. Each accepted add or
    // removal stores the whole list.
    auto* excludes = new TextListInput(
        QStringLiteral("glob list after exclusion patterns"), toQStrings(config.excludes), 10,
        [this](const QString&, const QStringList& items) { storeFilter({.excludes = toStdStrings(items)}); });
    excludes->setObjectName(QStringLiteral("excludes"));
    column->addWidget(excludes);

    column->addWidget(new SizeRangeInput(
        QString::fromStdString(config.sizeGe), QString::fromStdString(config.sizeLe),
        [this](const QString& value, const QString& unit) { storeFilter({.sizeGe = sizeBoundText(value, unit)}); },
        [this](const QString& value, const QString& unit) { storeFilter({.sizeLe = sizeBoundText(value, unit)}); }));

    auto* after = new DateTimeInput(
        timeBoundStart(config.timeGe), QStringLiteral("after date (YYYYMMDD)"), QStringLiteral("after time (HHMMSS)"),
        [this](const QString& date, const QString& time) { storeFilter({.timeGe = timeBoundText(date, time)}); },
        clock);
    after->setObjectName(QStringLiteral("after"));
    column->addWidget(after);
    auto* before = new DateTimeInput(
        timeBoundStart(config.timeLe), QStringLiteral("before date (YYYYMMDD)"), QStringLiteral("before time (HHMMSS)"),
        [this](const QString& date, const QString& time) { storeFilter({.timeLe = timeBoundText(date, time)}); },
        clock);
    before->setObjectName(QStringLiteral("before"));
    column->addWidget(before);

    m_outputFields = std::make_shared<ChipStates>();
    // There is one chip for each name of the enum, in that order, selected when the record lists
    // that name. A listed name that is no enum name gets no chip, so the next store leaves it out.
    for (std::string_view name : qz::EnumTraits<qz::FormatField>::names) {
        const std::string text(name);
        const bool selected = std::find(config.fields.begin(), config.fields.end(), text) != config.fields.end();
        m_outputFields->push_back({QString::fromStdString(text), selected});
    }
    auto* fields = new FilterChipWrap(QStringLiteral("output fileds"), m_outputFields,
                                      [this](const QString&, bool) { storeFields(); });
    fields->setObjectName(QStringLiteral("outputFields"));
    column->addWidget(fields);
    column->addStretch();
}

void FilterTab::storeFilter(const qz::ConfigChanges& changes)
{
    // copyWith makes the edited copy from the current record, so each store also carries the
    // values of earlier edits.
    guarded(QStringLiteral("FilterTab"), [&] { store(QStringLiteral("filter"), record().copyWith(changes)); });
}

void FilterTab::storeFields()
{
    std::vector<std::string> fields;
    for (const ChipState& state : *m_outputFields) {
        // A state that was never set counts as unselected. The list comes out in chip order, not
        // in the order the record had.
        if (state.selected.value_or(false))
            fields.push_back(state.name.toStdString());
    }
    guarded(QStringLiteral("FilterTab"),
            [&] { store(QStringLiteral("fields"), record().copyWith({.fields = std::move(fields)})); });
}

}  // namespace qv
