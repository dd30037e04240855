/*
 * Builds one time bound as two read-only digit fields in an outline box: the date as yyyyMMdd and
 * the time as HHmm followed by "00". Each field has its own clear and pick buttons. The pick
 * buttons open non-modal dialogs whose callbacks write the field, then report both texts through
 * onChanged, which is always called inside guarded. Clearing the date reports two empty strings;
 * clearing the time reports the date with an empty time.
 */
#include "settings/tab_toolkit/date_time_input.h"

#include "core/base/clock.h"
#include "core/base/uncaught.h"
#include "core/controls/glyph_icon.h"
#include "core/controls/material_icons.h"
#include "settings/tab_toolkit/date_time_pickers.h"
#include "settings/tab_toolkit/outline_box.h"
#include "settings/tab_toolkit/outlined_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace qv {

namespace {

// An empty or unparsable date field opens the date picker this far before now.
constexpr qint64 kPickerStartBack = 259200;  // three days, in seconds

OutlinedField* makeField(const QString& label, const QString& hint, const QString& name, QWidget* parent)
{
    auto* field = new OutlinedField(label, hint, parent);
    field->setObjectName(name);
    QLineEdit* edit = field->edit();
    edit->setObjectName(name + QStringLiteral("Text"));
    // Read-only, so text comes only from the initial value or the pickers; the digit validator and
    // hint still state which characters are allowed.
    edit->setReadOnly(true);
    edit->setInputMethodHints(Qt::ImhDigitsOnly);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    return field;
}

}  // namespace

QString formatDateText(QDate date)
{
    // Month and day are padded to two digits but the year is not, so only four-digit years give
    // the eight characters pickFilterDate parses back.
    return QString::number(date.year()) +
           QStringLiteral("%1%2").arg(date.month(), 2, 10, QLatin1Char('0')).arg(date.day(), 2, 10, QLatin1Char('0'));
}

QString formatTimeText(QTime time)
{
    // Seconds are always dropped: 09:05:59 gives "090500".
    return QStringLiteral("%1%2")
               .arg(time.hour(), 2, 10, QLatin1Char('0'))
               .arg(time.minute(), 2, 10, QLatin1Char('0')) +
           QStringLiteral("00");
}

DateTimeInput::DateTimeInput(std::optional<DateTimeStart> initial, const QString& dateLabel, const QString& timeLabel,
                             Changed onChanged, const Clock& clock, QWidget* parent)
    : QWidget(parent), m_onChanged(std::move(onChanged)), m_clock(clock)
{
    auto* box = new OutlineBox(this);
    OutlinedField* date = makeField(dateLabel, QStringLiteral("enter your date"), QStringLiteral("date"), box);
    OutlinedField* time = makeField(timeLabel, QStringLiteral("enter your time"), QStringLiteral("time"), box);
    m_date = date->edit();
    m_time = time->edit();
    // An invalid initial date leaves both fields empty, even when a time is given, so a time never
    // starts without a date.
    if (initial && initial->date.isValid()) {
        m_date->setText(formatDateText(initial->date));
        if (initial->time)
            m_time->setText(formatTimeText(*initial->time));
    }
    const QIcon clean = glyphIcon(materialIcon::clear, QStyle::SP_LineEditClearButton);
    QToolButton* cleanDate = date->addButton(true, QStringLiteral("dateClean"), QStringLiteral("clean"), clean);
    QToolButton* pickDate = date->addButton(false, QStringLiteral("datePick"), QStringLiteral("date"),
                                            glyphIcon(materialIcon::calendarToday, QStyle::SP_FileDialogDetailedView));
    QToolButton* cleanTime = time->addButton(true, QStringLiteral("timeClean"), QStringLiteral("clean"), clean);
    QToolButton* pickTime = time->addButton(false, QStringLiteral("timePick"), QStringLiteral("time"),
                                            glyphIcon(materialIcon::accessTime, QStyle::SP_BrowserReload));

    auto* row = new QHBoxLayout(box);
    // The box's own margin is used on every side, so the fields sit inside its outline.
    row->setContentsMargins(box->margin(), box->margin(), box->margin(), box->margin());
    row->setSpacing(10);
    // Equal stretch gives both fields the same width; top alignment keeps them level when one
    // grows taller.
    row->addWidget(date, 1, Qt::AlignTop);
    row->addWidget(time, 1, Qt::AlignTop);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);

    // Clearing the date clears the whole bound, whatever the time field still shows.
    connect(cleanDate, &QToolButton::clicked, this, [this] {
        m_date->clear();
        guarded(QStringLiteral("DateTimeInput"), [&] {
            if (m_onChanged)
                m_onChanged(QString(), QString());
        });
    });
    connect(cleanTime, &QToolButton::clicked, this, [this] {
        // Clearing only the time still reports the date, so the bound falls back to the date
        // alone.
        m_time->clear();
        report();
    });
    connect(pickDate, &QToolButton::clicked, this, &DateTimeInput::pickFilterDate);
    connect(pickTime, &QToolButton::clicked, this, &DateTimeInput::pickFilterTime);
}

void DateTimeInput::pickFilterDate()
{
    const QDateTime now = m_clock.now();
    // Parses the field with the same pattern formatDateText writes.
    QDate start = QDate::fromString(m_date->text(), QStringLiteral("yyyyMMdd"));
    if (!start.isValid())
        start = now.addSecs(-kPickerStartBack).date();
    // The allowed range runs from 1 January three years back to 1 January three years ahead: in
    // 2024, from 2021-01-01 to 2027-01-01.
    const int year = now.date().year();
    // The callback checks that the control still exists before touching its fields or the clock.
    QPointer<DateTimeInput> self(this);
    auto* dialog = new DatePickerDialog(
        start, QDate(year - 3, 1, 1), QDate(year + 3, 1, 1),
        [self](QDate chosen) {
            if (!self)
                return;
            self->m_date->setText(formatDateText(chosen));
            self->report();
        },
        this);
    dialog->open();
}

void DateTimeInput::pickFilterTime()
{
    QPointer<DateTimeInput> self(this);
    // The time picker always starts at midnight, not at the time already shown.
    auto* dialog = new TimePickerDialog(
        QTime(0, 0),
        [self](QTime chosen) {
            if (!self)
                return;
            self->m_time->setText(formatTimeText(chosen));
            // A time chosen with no date gets today's date, so a reported time never goes out with
            // an empty date.
            if (self->m_date->text().isEmpty())
                self->m_date->setText(formatDateText(self->m_clock.now().date()));
            self->report();
        },
        this);
    dialog->open();
}

void DateTimeInput::report()
{
    // Both current texts are sent, empty ones included.
    guarded(QStringLiteral("DateTimeInput"), [&] {
        if (m_onChanged)
            m_onChanged(m_date->text(), m_time->text());
    });
}

}  // namespace qv
