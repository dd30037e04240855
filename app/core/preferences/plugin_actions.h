// The file actions that the preference "plugins" enables: how the plugins page reads and writes its
// text, and what the quick-actions page offers from it.
#pragma once

#include "engine/results/enums.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qv {

class PrefItem;

// The stored names: the text split at ",", each part trimmed, empty parts dropped. Names of no
// action are kept; they offer nothing.
QStringList pluginNamesOf(const QString& plugins);

// The text that stores the chosen names: joined by ",". An empty text stands for every action, so
// choosing none stores the two that are always offered, "list,search".
QString pluginChoiceText(const QStringList& chosen);

// list and search, then each action the stored plugins text names (parts split at ",", trimmed),
// in the stored order and once each; every action when nothing is stored. idle does nothing and is
// never offered, even when the text names it (saving every row names it).
std::vector<qz::PathAction> availableActions(const QString& plugins);

// The one set of enabled actions: what the quick-actions page offers and the settings landing page
// lists, read from the preference "plugins" that the plugins page writes.
std::vector<qz::PathAction> effectivePluginActions(const PrefItem& plugins);

}  // namespace qv
