// Runs a page's work that needs its first frame (help texts, update checks) once, after the page
// has been painted for the first time.
#pragma once

#include <functional>

class QWidget;

namespace qv {

// Calls `work` once from the event loop after `page` first paints; never when the page goes away
// before. The work runs inside the exception guard.
void runAfterFirstFrame(QWidget& page, std::function<void()> work);

}  // namespace qv
