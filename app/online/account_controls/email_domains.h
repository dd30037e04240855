// The mail-provider domains offered while an e-mail address is typed: the metadata's "maildomain"
// keys when it has that object, else ten common providers; and the field's suggestion popup.
#pragma once

#include <QObject>
#include <QStringList>

class QCompleter;
class QLineEdit;
class QStringListModel;

namespace qv {

class PreferenceStore;

const QStringList& builtInMailDomains();

// The domains of the stored metadata's "maildomain" object, in its order (an empty object gives
// none); the built-in list when the metadata has no such object.
QStringList mailDomains(PreferenceStore& prefs);

// The domains to offer for `typed`: none without "@"; otherwise those whose lower-case form holds
// the lower-case text after the first "@" (all of them when nothing follows it).
QStringList suggestEmailDomains(const QString& typed, const QStringList& domains);

// `typed` with everything after its first "@" replaced by `domain`.
QString applyEmailDomain(const QString& typed, const QString& domain);

// Offers the domains under an e-mail line edit as the user types, and puts a chosen one in.
class EmailDomainSuggestions final : public QObject {
    Q_OBJECT
public:
    EmailDomainSuggestions(QLineEdit& edit, QStringList domains);

    const QStringList& domains() const { return m_domains; }
    // The domains offered now.
    QStringList offered() const;
    // Puts `domain` after the first "@" of the text typed last.
    void choose(const QString& domain);

private:
    void onTyped(const QString& text);

    QLineEdit& m_edit;
    QStringList m_domains;
    QString m_typed;
    QStringListModel* m_model;
    QCompleter* m_completer;
};

}  // namespace qv
