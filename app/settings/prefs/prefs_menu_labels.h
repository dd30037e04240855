// The labels of the Prefs page's menu in English and Chinese, by MenuTool value name; a name the
// table does not hold gets the label of "other".
#pragma once

#include <QString>

namespace qv {

QString prefsMenuLabelsEn(const QString& name);
QString prefsMenuLabelsZh(const QString& name);

}  // namespace qv
