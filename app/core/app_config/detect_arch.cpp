/*
 * Maps the device information's buildLabEx text to one of three architecture names, falling back
 * to PROCESSOR_ARCHITECTURE and then to "x64"; the result also keeps the text the name came from.
 */
#include "core/app_config/detect_arch.h"

#include <stdexcept>

namespace qv {

namespace {

QString archInBuildLabel(const QString& label)
{
    // Substrings are tried in this order, so a label holding both "x86" and "amd64" yields "x86",
    // while one holding only "amd64" yields "x64".
    if (label.contains(QLatin1String("x86")))
        return QStringLiteral("x86");
    if (label.contains(QLatin1String("arm64")))
        return QStringLiteral("arm64");
    if (label.contains(QLatin1String("amd64")))
        return QStringLiteral("x64");
    return {};
}

QString archOfProcessor(const QString& processor)
{
    const QString lower = processor.toLower();
    if (lower == QLatin1String("arm64"))
        return QStringLiteral("arm64");
    if (lower == QLatin1String("amd64"))
        return QStringLiteral("x64");
    if (lower == QLatin1String("x86"))
        return QStringLiteral("x86");
    return {};
}

}  // namespace

ArchDetection detectArch(const InfoMap& deviceInfo, const qz::VariableMap& environment)
{
    const QVariant* label = findInfo(deviceInfo, QStringLiteral("buildLabEx"));
    if (!label || label->typeId() != QMetaType::QString)
        throw std::invalid_argument("The device information has no buildLabEx text");
    ArchDetection result{archInBuildLabel(label->toString()), label->toString()};
    // When the label names none, source becomes the environment's text even if that text is not
    // recognised; an unset or empty variable leaves the label as source.
    if (result.arch.isEmpty()) {
        const auto processor = environment.find("PROCESSOR_ARCHITECTURE");
        if (processor != environment.end() && !processor->second.empty()) {
            result.source = QString::fromStdString(processor->second);
            result.arch = archOfProcessor(result.source);
        }
    }
    if (result.arch.isEmpty())
        result.arch = QStringLiteral("x64");
    return result;
}

}  // namespace qv
