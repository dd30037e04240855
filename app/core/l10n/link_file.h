// The names of the documents on the maker's server (text form "LinkFile.<name>", see
// enum_names.h). The addresses built from them belong to the
// online services.
#pragma once

#include "engine/results/enums.h"

namespace qv {

enum class LinkFile {
    qvoAppDownloadui,
    qvoAppFontFamily,
    qvoAppMateData,
    qvoAppPermission,
    qvoDocAccount,
    qvoDocConfig,
    qvoDocCrontab,
    qvoDocIndex,
    qvoDocPlugin,
    qvoDocRegister,
    qvoDocSuites,
    qvoPrivacyPolicy,
    qvoUserAgreement
};

}  // namespace qv

template <>
struct qz::EnumTraits<qv::LinkFile> {
    static constexpr std::string_view typeName = "LinkFile";
    static constexpr auto names = std::to_array<std::string_view>(
        {"qvoAppDownloadui", "qvoAppFontFamily", "qvoAppMateData", "qvoAppPermission", "qvoDocAccount", "qvoDocConfig",
         "qvoDocCrontab", "qvoDocIndex", "qvoDocPlugin", "qvoDocRegister", "qvoDocSuites", "qvoPrivacyPolicy",
         "qvoUserAgreement"});
};
