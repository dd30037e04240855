// The font page ("/setting/font"): the font families the server's font-family document offers for
// the current locale, and "System Font". Saving hands the family with the OS's fallback families to
// the font state holder, which stores and applies it, and records the choice under prefsFont.
#pragma once

#include "settings/setting_pages/choice_page.h"
#include "settings/setting_pages/font_family_list.h"

#include <optional>

namespace qv {

class PageCache;

class FontPage final : public ChoicePage {
    Q_OBJECT
public:
    // `cache` is the run's page cache, which outlives the page.
    FontPage(const AppContext& context, PageCache& cache, QWidget* parent = nullptr);

    // saveFontChoice: FontChanged with the OS's fallback list and the chosen family ("" for "System
    // Font"), then {prefsFont: the choice as shown}. Without the fallback list (no document, or no
    // member for the OS) the save is logged as an error and nothing is sent or written.
    void save() override;

    // The fallback families of the OS, once the document gave them.
    const std::optional<QStringList>& fallback() const { return m_fallback; }

protected:
    QString appliedChoice() const override;
    void changeEvent(QEvent* event) override;

private:
    void onLoaded(const FontFamilyLoad& load);
    void showList();

    std::optional<FontFamilyLoad> m_load;
    std::optional<QStringList> m_fallback;
};

}  // namespace qv
