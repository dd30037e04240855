// The start-up argument record: --action and --source, both "" unless given.
#pragma once

#include <QStringList>

namespace qv {

// A copy of `args` with "--action", "", "--source", "" appended.
QStringList appendEnvArgDefaults(const QStringList& args);

// `args2` without empty texts and without "--action" and "--source", for the start-up trace.
QStringList withoutEnvArgNames(const QStringList& args2);

}  // namespace qv
