// One time bound of the walk: a date (YYYYMMDD) and a time of day (HHMMSS), each picked from a dialog
// and cleared with its own button. Every change is reported with both texts.
#pragma once

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace qv {

class Clock;

// 5 March 2024 gives "20240305".
QString formatDateText(QDate date);
// The hour and the minute, then "00": 14:07:45 gives "140700".
QString formatTimeText(QTime time);

// Where the control starts: a date, and the time of day when one is known.
struct DateTimeStart {
    QDate date;
    std::optional<QTime> time;
};

class DateTimeInput final : public QWidget {
    Q_OBJECT
public:
    using Changed = std::function<void(const QString& date, const QString& time)>;

    // `clock` gives today for the pickers and outlives the control.
    DateTimeInput(std::optional<DateTimeStart> initial, const QString& dateLabel, const QString& timeLabel,
                  Changed onChanged, const Clock& clock, QWidget* parent = nullptr);

    QLineEdit* dateEdit() const { return m_date; }
    QLineEdit* timeEdit() const { return m_time; }

    // Open the pickers; a cancelled picker changes nothing.
    void pickFilterDate();
    void pickFilterTime();

private:
    void report();

    Changed m_onChanged;
    const Clock& m_clock;
    QLineEdit* m_date = nullptr;
    QLineEdit* m_time = nullptr;
};

}  // namespace qv
