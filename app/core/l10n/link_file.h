// The names of the documents on the maker's server. The addresses built from them belong to the
// online services.
#pragma once

#include "engine/results/enums.h"

#include <QString>

#include <optional>

namespace qv {

enum class LinkFile {
    qvoAppDownloadui, qvoAppFontFamily, qvoAppMateData, qvoAppPermission, qvoDocAccount, qvoDocConfig, qvoDocCrontab,
    qvoDocIndex, qvoDocPlugin, qvoDocRegister, qvoDocSuites, qvoPrivacyPolicy, qvoUserAgreement
};

// The value's name ("qvoDocIndex").
QString linkFileName(LinkFile file);
// The text form "LinkFile.<name>".
QString linkFileText(LinkFile file);
// The value named exactly `name`, none for any other text.
std::optional<LinkFile> linkFileFromName(const QString& name);

}  // namespace qv

template <>
struct qz::EnumTraits<qv::LinkFile> {
    static constexpr std::string_view typeName = "LinkFile";
    static constexpr auto names = std::to_array<std::string_view>({
        "qvoAppDownloadui", "qvoAppFontFamily", "qvoAppMateData", "qvoAppPermission", "qvoDocAccount", "qvoDocConfig",
        "qvoDocCrontab", "qvoDocIndex", "qvoDocPlugin", "qvoDocRegister", "qvoDocSuites", "qvoPrivacyPolicy",
        "qvoUserAgreement"});
};
