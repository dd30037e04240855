// The requests that reach the quick actions from a command line (a second start's): each accepted one
// opens the quick-actions page with its action and sources; a refused one goes to the console instead,
// since reopening the page with the earlier sources would lose the reason.
#pragma once

#include "work/quick_actions/shortcut_bloc.h"

#include <QStringList>

#include <functional>

namespace qv {

using OpenLaunchRequest = std::function<void(const QString& action, const QStringList& sources)>;

// Follows `bloc` while `context` lives.
void followLaunchRequests(ShortcutBloc& bloc, QObject* context, OpenLaunchRequest open);

}  // namespace qv
