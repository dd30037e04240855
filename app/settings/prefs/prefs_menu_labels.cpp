/*
 * Maps a MenuTool value name to its English and Chinese label through one static table that both
 * public functions share, so a name missing from the table gets the "other" pair in either
 * language.
 */
#include "settings/prefs/prefs_menu_labels.h"

#include <QHash>

namespace qv {

namespace {

struct Labels {
    QString en;
    QString zh;
};

// The returned reference points into function statics built on the first call, so it stays valid
// after the call returns.
const Labels& labelsOf(const QString& name)
{
    static const QHash<QString, Labels> kLabels{
        {QStringLiteral("saveas"), {QStringLiteral("saveas"), QStringLiteral("另存")}},
        {QStringLiteral("load"), {QStringLiteral("load"), QStringLiteral("加载")}},
        {QStringLiteral("view"), {QStringLiteral("view"), QStringLiteral("预览")}},
        {QStringLiteral("help"), {QStringLiteral("help"), QStringLiteral("帮助")}},
    };
    static const Labels kOther{QStringLiteral("other"), QStringLiteral("其他")};
    const auto found = kLabels.constFind(name);
    return found == kLabels.cend() ? kOther : *found;
}

}  // namespace

QString prefsMenuLabelsEn(const QString& name)
{
    return labelsOf(name).en;
}

QString prefsMenuLabelsZh(const QString& name)
{
    return labelsOf(name).zh;
}

}  // namespace qv
