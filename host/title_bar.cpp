/*
 * Outside Windows, the title-bar theme calls do nothing and report no theme change.
 */
#include "title_bar.h"

namespace qv {

#ifndef _WIN32
void applyTitleBarTheme(QWidget&) {}

bool isThemeChangeMessage(const QByteArray&, void*)
{
    return false;
}
#endif

}  // namespace qv
