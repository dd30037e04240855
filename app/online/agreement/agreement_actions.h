// What the agreement's Agree buttons do: check that the internet is reachable (outside the Linux
// sandbox the agreement needs it), then store the acceptance and go home.
#pragma once

class QWidget;

namespace qv {

class PreferenceStore;
struct AppContext;

// Writes the preference "eula".
void storeEulaAccepted(PreferenceStore& prefs, bool accepted);

// Without internet (outside the Linux sandbox) shows "required permission INTERNET" for 4 s and
// stays; otherwise, while `page` is still there, stores the acceptance and goes to "/home".
void acceptAgreementAndContinue(QWidget& page, const AppContext& context);

}  // namespace qv
