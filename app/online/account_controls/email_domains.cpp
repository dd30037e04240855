/*
 * Supplies mail domains from the stored metadata or a built-in list, and offers them under an
 * e-mail line edit. suggestEmailDomains filters the domains by the text after the first "@", and
 * applyEmailDomain puts a chosen domain there. EmailDomainSuggestions connects a QCompleter popup
 * to the edit. A user edit goes through onTyped, which refreshes the model and popup and records
 * the text. An activated entry goes through choose, which rewrites the edit from that recorded
 * text.
 */
#include "online/account_controls/email_domains.h"

#include "core/preferences/pref_item.h"
#include "online/notices/metadata_section_map.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QStringListModel>

namespace qv {

const QStringList& builtInMailDomains()
{
    // A function-local static, built on the first call and shared afterwards.
    static const QStringList domains{QStringLiteral("gmail.com"),   QStringLiteral("outlook.com"),
                                     QStringLiteral("hotmail.com"), QStringLiteral("yahoo.com"),
                                     QStringLiteral("icloud.com"),  QStringLiteral("qq.com"),
                                     QStringLiteral("163.com"),     QStringLiteral("126.com"),
                                     QStringLiteral("proton.me"),   QStringLiteral("aol.com")};
    return domains;
}

QStringList mailDomains(PreferenceStore& prefs)
{
    MetadataSectionMap metadata(readPreference(PrefItem::matedata(prefs)));
    metadata.takeSection(QStringLiteral("maildomain"));
    // No "maildomain" section means the built-in list is used.
    if (!metadata.sectionMap())
        return builtInMailDomains();
    QStringList domains;
    for (const auto& member : *metadata.sectionMap())
        domains << member.first;
    return domains;
}

QStringList suggestEmailDomains(const QString& typed, const QStringList& domains)
{
    // Only the first "@" counts: for "a@b@gm" the part searched for is "b@gm".
    const qsizetype at = typed.indexOf(QLatin1Char('@'));
    if (at < 0)
        return {};
    // "ana@GM" gives "gm", which matches "gmail.com". An empty part matches every domain, because
    // every string contains "".
    const QString part = typed.mid(at + 1).toLower();
    QStringList offered;
    for (const QString& domain : domains) {
        if (domain.toLower().contains(part))
            offered << domain;
    }
    return offered;
}

QString applyEmailDomain(const QString& typed, const QString& domain)
{
    const qsizetype at = typed.indexOf(QLatin1Char('@'));
    return (at < 0 ? typed + QLatin1Char('@') : typed.left(at + 1)) + domain;
}

// The edit is the parent, so the suggestions object is deleted with the edit.
EmailDomainSuggestions::EmailDomainSuggestions(QLineEdit& edit, QStringList domains)
    : QObject(&edit), m_edit(edit), m_domains(std::move(domains)), m_model(new QStringListModel(this)),
      m_completer(new QCompleter(m_model, this))
{
    // Not the edit's own completer: a chosen domain replaces only what follows the "@".
    m_completer->setWidget(&m_edit);
    // The completer shows the model unfiltered, because suggestEmailDomains has already filtered
    // on the text after "@".
    m_completer->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    // qOverload picks the QString overload of activated.
    connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this, &EmailDomainSuggestions::choose);
    // textEdited fires only for the user's edits, so the setText in choose does not reopen the
    // popup.
    connect(&m_edit, &QLineEdit::textEdited, this, &EmailDomainSuggestions::onTyped);
}

QStringList EmailDomainSuggestions::offered() const
{
    return m_model->stringList();
}

void EmailDomainSuggestions::onTyped(const QString& text)
{
    // Recorded for choose, which rebuilds the address from it.
    m_typed = text;
    const QStringList offer = suggestEmailDomains(text, m_domains);
    m_model->setStringList(offer);
    if (offer.isEmpty())
        m_completer->popup()->hide();
    else
        m_completer->complete();
}

void EmailDomainSuggestions::choose(const QString& domain)
{
    m_edit.setText(applyEmailDomain(m_typed, domain));
    // Refreshed so that a second choice replaces the domain just inserted.
    m_typed = m_edit.text();
    // An empty model makes offered() report no domains.
    m_model->setStringList({});
}

}  // namespace qv
