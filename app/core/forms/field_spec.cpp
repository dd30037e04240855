/*
 * validateField walks a fixed order of steps and returns the first error. Integer and float kinds
 * both pass the digit test first and then a range test, and the range helpers compare only against
 * bounds that are set. validationMessage turns an error and the rules into a text, with
 * inputTypeLabel giving its start.
 */
#include "core/forms/field_spec.h"

#include "core/forms/field_tests.h"

#include <nlohmann/json.hpp>

namespace qv {

namespace {

bool decodesAsJson(const QString& value)
{
    // accept takes any JSON text, scalars included, so "12" passes as well as an object.
    // toStdString hands the text over as UTF-8.
    return nlohmann::json::accept(value.toStdString());
}

// The range steps of a real-number field; a value that cannot be read passes both.
std::optional<InputTextError> checkRealRange(const FieldSpec& rules, const QString& value)
{
    bool isReal = false;
    const double real = value.toDouble(&isReal);
    if (!isReal)
        return std::nullopt;
    // The 64-bit bounds are turned into doubles; 9007199254740992, which is 2^53, converts
    // exactly.
    if (rules.max && real > static_cast<double>(*rules.max))
        return InputTextError::maxnum;
    if (rules.min && real < static_cast<double>(*rules.min))
        return InputTextError::minnum;
    return std::nullopt;
}

// The range steps of an integer field: the text as a 64-bit integer, or, when it is too long for
// one, as a real number.
std::optional<InputTextError> checkIntegerRange(const FieldSpec& rules, const QString& value)
{
    bool isInteger = false;
    const qlonglong number = value.toLongLong(&isInteger);
    // toLongLong fails on a digit run too long for 64 bits, such as "99999999999999999999". Read
    // as a double, that run is about 1e20 and still meets the bounds.
    if (!isInteger)
        return checkRealRange(rules, value);
    // Compared as integers, so "9007199254740993" is over a max of 9007199254740992 even though a
    // double could not tell them apart.
    if (rules.max && number > *rules.max)
        return InputTextError::maxnum;
    if (rules.min && number < *rules.min)
        return InputTextError::minnum;
    return std::nullopt;
}

template <class Number>
QString numberOrEmpty(const std::optional<Number>& number)
{
    // An absent rule gives an empty text, so a message may read "err:maxlength()".
    return number ? QString::number(*number) : QString();
}

}  // namespace

std::optional<InputTextError> validateField(const FieldSpec& rules, const std::optional<QString>& value)
{
    const InputTypeName kind = rules.kind.value_or(InputTypeName::text);
    // An absent value is reported as the none error, not as a pass.
    if (!value)
        return InputTextError::none;
    if (value->isEmpty())
        return InputTextError::empty;
    // Lengths count UTF-16 units, so an emoji counts as two.
    if (rules.maxLength && value->size() > *rules.maxLength)
        return InputTextError::maxlength;
    if (rules.minLength && value->size() < *rules.minLength)
        return InputTextError::minlength;
    if (kind == InputTypeName::jsonpair && !decodesAsJson(*value))
        return InputTextError::invalid;
    if (kind == InputTypeName::integer || kind == InputTypeName::float_) {
        // Runs for float_ too, so the point makes "1.5" invalid, and only whole numbers reach the
        // real-number range check.
        if (!isIntegerText(*value))
            return InputTextError::invalid;
        const auto range =
            kind == InputTypeName::integer ? checkIntegerRange(rules, *value) : checkRealRange(rules, *value);
        if (range)
            return range;
    }
    // Only values inside any range get here, so "20" against a max of 10 is maxnum even when it is
    // listed.
    if (!rules.dataList.isEmpty() && !rules.dataList.contains(*value))
        return InputTextError::datalist;
    if (rules.customTest && !rules.customTest(*value))
        return InputTextError::validation;
    return std::nullopt;
}

QString inputTypeLabel(InputTypeName kind)
{
    switch (kind) {
    case InputTypeName::float2dp:
        return QStringLiteral("input Two Decimal Places");
    case InputTypeName::float4dp:
        return QStringLiteral("input Four Decimal Places");
    default:
        // Every other kind is labelled by what qz::enumName gives for it, as in "input email".
        return QStringLiteral("input ") + QString::fromLatin1(qz::enumName(kind));
    }
}

QString validationMessage(InputTextError error, const FieldSpec& rules)
{
    QString message = inputTypeLabel(rules.kind.value_or(InputTypeName::text));
    switch (error) {
    case InputTextError::invalid:
        return message + QStringLiteral(" err:Invalid");
    case InputTextError::empty:
        return message + QStringLiteral(" err:Empty");
    case InputTextError::none:
        return message + QStringLiteral(" err:None");
    case InputTextError::maxlength:
        return message + QStringLiteral(" err:maxlength(%1)").arg(numberOrEmpty(rules.maxLength));
    case InputTextError::minlength:
        return message + QStringLiteral(" err:minlength(%1)").arg(numberOrEmpty(rules.minLength));
    case InputTextError::maxnum:
        return message + QStringLiteral(" err:maxnum(%1)").arg(numberOrEmpty(rules.max));
    case InputTextError::minnum:
        return message + QStringLiteral(" err:minnum(%1)").arg(numberOrEmpty(rules.min));
    case InputTextError::datalist:
        return message + QStringLiteral(" err:indatalist(%1)").arg(rules.dataList.join(QLatin1Char(',')));
    case InputTextError::validation:
        return message + QStringLiteral(" err:validation failure");
    }
    // Reached only for a value outside the listed cases.
    return message;
}

}  // namespace qv
