// Where the app bar of the page shown in a window's body ends, so that the messages shown over the
// body (snack bars, error alerts) leave its back button and menu free.
#pragma once

class QWidget;

namespace qv {

// The lower edge, in `host`'s coordinates, of the app bar of what `host` shows: the widget named
// "titleBar", or the row that holds the label named "pageTitle" (the label alone when no row holds
// it). 0 when `host` shows no app bar.
int appBarBottom(const QWidget& host);

}  // namespace qv
