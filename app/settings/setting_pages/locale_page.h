// The locale page ("/setting/locale"): en_US or zh_CN, handed to the locale state holder, which
// stores and applies it, and recorded under prefsLang for the landing page.
#pragma once

#include "settings/setting_pages/choice_page.h"

namespace qv {

class LocalePage final : public ChoicePage {
    Q_OBJECT
public:
    explicit LocalePage(const AppContext& context, QWidget* parent = nullptr);

    // saveLocaleChoice: the chosen name as LocaleChanged, then {prefsLang: name} in the key store.
    void save() override;

protected:
    QString appliedChoice() const override;
};

}  // namespace qv
