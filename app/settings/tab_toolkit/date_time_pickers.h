// The date and time pickers of the date and time input: small dialogs that open without blocking the
// event loop and report a choice once, when they are accepted. A dialog closed otherwise reports
// nothing.
#pragma once

#include <QDate>
#include <QDialog>
#include <QTime>

#include <functional>

class QCalendarWidget;
class QTimeEdit;

namespace qv {

class DatePickerDialog final : public QDialog {
    Q_OBJECT
public:
    // Shows `start` within `first` to `last`.
    DatePickerDialog(QDate start, QDate first, QDate last, std::function<void(QDate)> chosen, QWidget* parent);
    QCalendarWidget* calendar() const { return m_calendar; }

private:
    QCalendarWidget* m_calendar;
};

class TimePickerDialog final : public QDialog {
    Q_OBJECT
public:
    TimePickerDialog(QTime start, std::function<void(QTime)> chosen, QWidget* parent);
    QTimeEdit* timeEdit() const { return m_time; }

private:
    QTimeEdit* m_time;
};

}  // namespace qv
