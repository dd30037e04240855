/*
 * Builds the two picker dialogs through one shared finish step: the content above OK and Cancel,
 * window-modal, deleted on close. Only acceptance calls the chosen callback, with the value the
 * calendar or time edit holds at that moment; a reject or a closed window calls nothing.
 */
#include "settings/tab_toolkit/date_time_pickers.h"

#include "core/base/uncaught.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace qv {

namespace {

// Lays out `content` above OK and Cancel, and deletes the dialog once it is closed.
void finish(QDialog& dialog, QWidget* content, std::function<void()> accepted)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto* column = new QVBoxLayout(&dialog);
    column->addWidget(content);
    column->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Tied to the dialog's accepted signal rather than the button box, so each acceptance, from
    // any source, reports once.
    QObject::connect(&dialog, &QDialog::accepted, &dialog,
                     [accepted = std::move(accepted)] { guarded(QStringLiteral("picker"), accepted); });
    // The pickers in date_time_input are created with new and only opened, so this attribute is
    // what frees each dialog after it closes.
    dialog.setAttribute(Qt::WA_DeleteOnClose);
    // Window-modal blocks input to the parent window only, while open() keeps the event loop
    // running.
    dialog.setWindowModality(Qt::WindowModal);
}

}  // namespace

DatePickerDialog::DatePickerDialog(QDate start, QDate first, QDate last, std::function<void(QDate)> chosen,
                                   QWidget* parent)
    : QDialog(parent), m_calendar(new QCalendarWidget(this))
{
    setObjectName(QStringLiteral("datePicker"));
    setWindowTitle(QStringLiteral("date"));
    m_calendar->setDateRange(first, last);
    m_calendar->setSelectedDate(start);
    m_calendar->setGridVisible(true);
    // The lambda reads the calendar when the dialog is accepted, so it reports the date the user
    // selected, not `start`.
    finish(*this, m_calendar, [this, chosen = std::move(chosen)] { chosen(m_calendar->selectedDate()); });
}

TimePickerDialog::TimePickerDialog(QTime start, std::function<void(QTime)> chosen, QWidget* parent)
    : QDialog(parent), m_time(new QTimeEdit(start, this))
{
    setObjectName(QStringLiteral("timePicker"));
    setWindowTitle(QStringLiteral("time"));
    // Only hours and minutes can be edited, matching the "00" seconds that formatTimeText writes.
    m_time->setDisplayFormat(QStringLiteral("HH:mm"));
    finish(*this, m_time, [this, chosen = std::move(chosen)] { chosen(m_time->time()); });
}

}  // namespace qv
