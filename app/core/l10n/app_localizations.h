// The texts object of the application's two languages. A page asks for the one of its locale with
// appLocalizationsOf() and picks each text by the object's kind: the English text for
// AppLocalizationsEn, the Chinese one for AppLocalizationsZh.
#pragma once

#include <QLocale>
#include <QString>

#include <stdexcept>

class QWidget;

namespace qv {

class AppLocalizations {
public:
    enum class Kind { en, zh };

    virtual ~AppLocalizations() = default;
    virtual Kind kind() const = 0;
    // "en" or "zh".
    virtual QString localeName() const = 0;
    // The navigation-menu label of a MenuTool value name (navMenuLabelEn or navMenuLabelZh).
    virtual QString navMenuLabel(const QString& name) const = 0;

    // `en` for the English object, `zh` for the Chinese one.
    QString pick(const QString& en, const QString& zh) const { return kind() == Kind::zh ? zh : en; }
};

class AppLocalizationsEn final : public AppLocalizations {
public:
    Kind kind() const override { return Kind::en; }
    QString localeName() const override { return QStringLiteral("en"); }
    QString navMenuLabel(const QString& name) const override;
};

class AppLocalizationsZh final : public AppLocalizations {
public:
    Kind kind() const override { return Kind::zh; }
    QString localeName() const override { return QStringLiteral("zh"); }
    QString navMenuLabel(const QString& name) const override;
};

// Raised for a locale whose language has no texts.
class UnsupportedLocaleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// True when the locale's language is English or Chinese, whatever its country or script.
bool isSupported(const QLocale& locale);

// The texts of the locale's language; UnsupportedLocaleError for any language but English and
// Chinese.
const AppLocalizations& lookupAppLocalizations(const QLocale& locale);

// The texts of the locale a widget has (its own or the nearest parent's, as Qt resolves it); a
// locale without texts resolves to English, the first language the application supports.
const AppLocalizations& appLocalizationsOf(const QWidget& widget);

}  // namespace qv
