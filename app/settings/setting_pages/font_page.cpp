/*
 * Builds the font page: a busy bar while the font-family document loads, then either one radio row
 * per family offered for the current locale or an error label. The load result is kept in m_load,
 * so a locale change re-reads the text without a new request. The OS fallback list it yields is
 * kept in m_fallback, which save needs before it sends anything.
 */
#include "settings/setting_pages/font_page.h"

#include "core/appearance/font_bloc.h"
#include "core/appearance/locale_bloc.h"
#include "core/base/string_lists.h"
#include "core/base/uncaught.h"
#include "core/app_config/app_config.h"
#include "core/logger/app_logger.h"
#include "core/preferences/hash_key_store.h"
#include "online/http/http_clients.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace qv {

namespace {

QWidget* centred(QWidget* inner)
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->addStretch(1);
    layout->addWidget(inner, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return holder;
}

QWidget* errorText(const QString& error)
{
    auto* label = new QLabel(QStringLiteral("Error: ") + error);
    label->setObjectName(QStringLiteral("fontError"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return label;
}

}  // namespace

FontPage::FontPage(const AppContext& context, PageCache& cache, QWidget* parent)
    : ChoicePage(context, QStringLiteral("Locale-Setting"), parent)
{
    setObjectName(QStringLiteral("fontPage"));
    preselect();
    auto* progress = new QProgressBar;
    progress->setObjectName(QStringLiteral("fontLoading"));
    // A range of 0 to 0 makes the bar run as a busy indicator with no percentage.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedWidth(160);
    setBody(centred(progress));
    // The progress body is set before loading because a cached document calls back at once, still
    // inside this constructor, and the list then replaces the bar; the other order would cover the
    // list with the bar.
    loadFontFamilyList(*context.services.clients.serviceClient(), cache, this, [this](const FontFamilyLoad& load) {
        guarded(QStringLiteral("FontPage.loadFontFamilyList"), [this, &load] { onLoaded(load); });
    });
}

QString FontPage::appliedChoice() const
{
    const QString family = context().blocs.font.state().font.family;
    // An empty family is the platform font, and it is mapped to the System Font row so that row
    // shows as selected.
    return family.isEmpty() ? kSystemFont : family;
}

void FontPage::onLoaded(const FontFamilyLoad& load)
{
    m_load = load;
    showList();
}

void FontPage::showList()
{
    if (m_load->error) {
        setBody(errorText(*m_load->error));
        return;
    }
    FontFamilyDocument document;
    try {
        document = readFontFamilyDocument(m_load->text, context().blocs.locale.state().locale.name(),
                                          context().services.appConfig.os());
    } catch (const FontDocumentError& error) {
        setBody(errorText(QString::fromStdString(error.what())));
        return;
    }
    // Only a present fallback is stored, so m_fallback keeps any list an earlier read gave.
    if (document.fallback)
        m_fallback = document.fallback;
    context().services.logger.debug(listText(document.names));
    std::vector<Choice> choices;
    for (const QString& name : document.names)
        choices.push_back({name, name});
    // Each family is both value and label; when the applied family is not among the new locale's
    // families, no row is selected.
    setBody(new ChoiceRadioList(choice(), std::move(choices)));
}

void FontPage::changeEvent(QEvent* event)
{
    // The families offered depend on the locale.
    if (event->type() == QEvent::LocaleChange && m_load)
        guarded(QStringLiteral("FontPage.localeChanged"), [this] { showList(); });
    ChoicePage::changeEvent(event);
}

void FontPage::save()
{
    if (!m_fallback) {
        context().services.logger.error(
            QStringLiteral("FontPage.saveFontChoice, failure."),
            QStringLiteral("the font-family document gave no fallback fonts for ") + context().services.appConfig.os());
        return;
    }
    const QString shown = choice().value();
    // E.g. choosing the System Font row sends an empty family with the fallback list, while
    // prefsFont records the text System Font.
    const QString family = shown == kSystemFont ? QString() : shown;
    context().blocs.font.add(FontChanged{{*m_fallback, family}});
    putPreferenceEntries(context().stores.hashKeyStore().box(), {{HashKey::prefsFont, shown}});
}

}  // namespace qv
