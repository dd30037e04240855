#include "settings/tab_toolkit/size_range_input.h"

#include "core/base/uncaught.h"
#include "core/controls/glyph_icon.h"
#include "core/controls/material_icons.h"
#include "engine/vars/size_unit.h"
#include "settings/tab_toolkit/outline_box.h"
#include "settings/tab_toolkit/outlined_field.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace qv {

namespace {

// What a value field keeps of a typed text: its digits and its first decimal point, so that 1.5
// stays 1.5 and a shown 10.0 followed by a typed 5 reads 10.05.
QString sizeValueOf(const QString& text)
{
    QString value;
    bool point = false;
    for (QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            value += c;
        } else if (c == QLatin1Char('.') && !point) {
            value += c;
            point = true;
        }
    }
    return value;
}

// The number the engine reads for what a value field keeps: ".5" is 0.5 and "5." is 5, so that no
// bound is stored that a run cannot read; "" (no bound) when no digit is typed.
QString sizeNumberOf(const QString& kept)
{
    QString number = kept;
    if (number.endsWith(QLatin1Char('.')))
        number.chop(1);
    if (number.startsWith(QLatin1Char('.')))
        number.prepend(QLatin1Char('0'));
    return number;
}

// A start value as written, so that a bound that is not edited keeps its exact value (1.25G stays
// 1.25G); a whole number shows one decimal place (10M shows 10.0).
QString shownSizeNumber(const std::string& number)
{
    const QString shown = QString::fromStdString(number);
    return shown.contains(QLatin1Char('.')) ? shown : shown + QStringLiteral(".0");
}

}  // namespace

const UnitLabels& SizeRangeInput::unitLabels()
{
    static const UnitLabels labels{{"B", "B"}, {"K", "KB"}, {"M", "MB"}, {"G", "GB"}, {"T", "TB"}, {"P", "PB"}};
    return labels;
}

SizeRangeInput::SizeRangeInput(const QString& lower, const QString& upper, Changed onLowerChanged,
                               Changed onUpperChanged, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("sizeRangeInput"));
    m_lower.onChanged = std::move(onLowerChanged);
    m_upper.onChanged = std::move(onUpperChanged);
    auto* box = new OutlineBox(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(box->margin(), box->margin(), box->margin(), box->margin());
    row->setSpacing(10);
    makeBound(m_lower, lower, QStringLiteral("size >= ? (B|K|M|G|T|P)"), QStringLiteral("sizeGe"));
    makeBound(m_upper, upper, QStringLiteral("size <= ? (B|K|M|G|T|P)"), QStringLiteral("sizeLe"));
    for (Bound* bound : {&m_lower, &m_upper}) {
        bound->field->setParent(box);
        bound->units->setParent(box);
        row->addWidget(bound->field, 3, Qt::AlignTop);
        row->addWidget(bound->units, 1, Qt::AlignTop);
    }
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(box);
}

void SizeRangeInput::makeBound(Bound& bound, const QString& initial, const QString& label, const QString& name)
{
    QString value;
    if (!initial.isEmpty()) {
        if (const auto split = qz::splitSizeWithUnit(initial.toStdString())) {
            value = shownSizeNumber(split->number);
            bound.unit = QString(QChar::fromLatin1(split->unit));
        }
    }
    bound.field = new OutlinedField(label, QStringLiteral("enter your size"));
    bound.field->setObjectName(name);
    QLineEdit* edit = bound.field->edit();
    edit->setObjectName(name + QStringLiteral("Value"));
    edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    edit->setText(value);
    QToolButton* clean = bound.field->addButton(true, name + QStringLiteral("Clean"), QStringLiteral("clean"),
                                                glyphIcon(materialIcon::clear, QStyle::SP_LineEditClearButton));
    bound.units = new UnitDropdown(QStringLiteral("unit"), bound.unit, unitLabels(), [&bound](const QString& unit) {
        bound.unit = unit;
        const QString text = bound.field->edit()->text();
        if (!text.isEmpty())
            report(bound, sizeNumberOf(text), unit);
    });
    bound.units->setObjectName(name + QStringLiteral("Unit"));
    connect(edit, &QLineEdit::textEdited, this, [&bound, edit](const QString& text) {
        const QString kept = sizeValueOf(text);
        if (kept != text)
            edit->setText(kept);
        report(bound, sizeNumberOf(kept), bound.unit);
    });
    connect(clean, &QToolButton::clicked, this, [&bound] {
        bound.field->edit()->clear();
        report(bound, QString(), QString());
    });
}

void SizeRangeInput::report(const Bound& bound, const QString& value, const QString& unit)
{
    // A size the engine cannot honour (2^63 bytes or more) is not stored; the field says so.
    const bool readable = value.isEmpty() || qz::parseSizeWithUnit((value + unit).toStdString()).has_value();
    bound.field->setMessage(readable ? QString() : QStringLiteral("please enter your file size"));
    if (!readable)
        return;
    guarded(QStringLiteral("SizeRangeInput"), [&] {
        if (bound.onChanged)
            bound.onChanged(value, unit);
    });
}

QLineEdit* SizeRangeInput::valueEdit(bool upper) const
{
    return (upper ? m_upper : m_lower).field->edit();
}

UnitDropdown* SizeRangeInput::unitDropdown(bool upper) const
{
    return (upper ? m_upper : m_lower).units;
}

QString SizeRangeInput::unit(bool upper) const
{
    return (upper ? m_upper : m_lower).unit;
}

}  // namespace qv
