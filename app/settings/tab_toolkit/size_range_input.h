// The size bounds of the walk: a lower and an upper size, each a number typed in digits with at most
// one decimal point and a unit chosen from B, KB, MB, GB, TB and PB. Every change is reported with
// the bound's value, as the engine reads it (".5" as 0.5, "5." as 5), and unit; a size too large for
// the engine is not reported and the field shows "please enter your file size".
#pragma once

#include "settings/tab_toolkit/unit_dropdown.h"

#include <QWidget>

#include <functional>

class QLineEdit;

namespace qv {

class OutlinedField;

class SizeRangeInput final : public QWidget {
    Q_OBJECT
public:
    using Changed = std::function<void(const QString& value, const QString& unit)>;

    // Each bound starts from a size text ("10M", "1.25G", "300"), its number shown as written, with
    // ".0" after a whole number, and its unit; a text that is empty or no size starts empty with
    // the unit M.
    SizeRangeInput(const QString& lower, const QString& upper, Changed onLowerChanged, Changed onUpperChanged,
                   QWidget* parent = nullptr);

    QLineEdit* valueEdit(bool upper) const;
    UnitDropdown* unitDropdown(bool upper) const;
    QString unit(bool upper) const;

    static const UnitLabels& unitLabels();

private:
    struct Bound {
        OutlinedField* field = nullptr;
        UnitDropdown* units = nullptr;
        QString unit = QStringLiteral("M");
        Changed onChanged;
    };
    void makeBound(Bound& bound, const QString& initial, const QString& label, const QString& name);
    static void report(const Bound& bound, const QString& value, const QString& unit);

    Bound m_lower;
    Bound m_upper;
};

}  // namespace qv
