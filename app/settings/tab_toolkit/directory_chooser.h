// The "choose a directory" action of the Prefs tabs: the system's folder chooser,
// whose choice reaches the tab only while it is still shown.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace qv {

struct AppContext;

// Opens the folder chooser for `owner`; `chosen` gets a path that is not empty, and is dropped when
// the chooser was cancelled or `owner` is gone.
void chooseDirectory(QWidget& owner, const AppContext& app, std::function<void(const QString& path)> chosen);

}  // namespace qv
