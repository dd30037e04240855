// The texts of the agreement page and its dialog: the agreement with its three document links, the
// dialog's text with two of them, and the buttons' labels.
#pragma once

#include <QString>

class QPushButton;
class QWidget;

namespace qv {

class AppLocalizations;

// The agreement text in `lang` with its three document addresses; "" for a language without texts.
QString agreementText(const QString& lang);
// The confirmation dialog's text in `lang`, with links to the privacy policy and the user agreement.
QString agreementConfirmText(const QString& lang);
// "agree", "同意".
QString agreeLabel(const AppLocalizations& texts);
// A button of the agreement's rows.
QPushButton* agreementButton(const QString& name, QWidget* parent);

}  // namespace qv
