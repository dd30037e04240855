// The labels of the navigation menus, looked up by MenuTool value name; a name the table does not
// hold gets the label of "other".
#pragma once

#include <QString>

namespace qv {

QString navMenuLabelEn(const QString& name);
QString navMenuLabelZh(const QString& name);

}  // namespace qv
