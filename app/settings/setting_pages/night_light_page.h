// The night-light page ("/setting/nightlight"): following the system, light or dark, handed to the
// theme state holder, which stores and applies it, and recorded under prefsNightLight for the
// landing page.
#pragma once

#include "settings/setting_pages/choice_page.h"

namespace qv {

class NightLightPage final : public ChoicePage {
    Q_OBJECT
public:
    explicit NightLightPage(const AppContext& context, QWidget* parent = nullptr);

    // saveNightLightChoice: the chosen mode as ThemeModeChanged, then {prefsNightLight: its name}.
    void save() override;

protected:
    QString appliedChoice() const override;
};

}  // namespace qv
