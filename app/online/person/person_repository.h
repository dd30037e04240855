// The signed-in user's profile: read from the server on the account client and kept for ten days in
// the preference cache "person_<id>", changed, and deleted with the account. Requests are never
// cancelled: a change or a deletion, and the cache work that follows it, finish after the page that
// asked has gone; only the answer to the page is dropped then.
#pragma once

#include "core/preferences/prefs_cache.h"
#include "online/endpoints/text_pairs.h"

#include <QJsonObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace qv {

class AppLogger;
class HttpClient;

// A profile, or the text of the error that kept it ("Exception: <message>").
struct PersonResult {
    std::optional<QJsonObject> profile;
    QString error;
};

// "Exception: " and the message, "Exception" alone for none.
QString exceptionText(const QString& message);

class PersonRepository : public std::enable_shared_from_this<PersonRepository> {
public:
    using ClientOf = std::function<std::shared_ptr<HttpClient>()>;
    using Loaded = std::function<void(const PersonResult& result)>;
    using Answered = std::function<void(bool ok)>;

    // `client` gives the account client of the moment; `lifetime` is an object that lives as long
    // as the preference store (requests end with it).
    PersonRepository(QString id, ClientOf client, PreferenceStore& prefs, const Clock& clock, QObject* lifetime,
                     DebugLog log = qtDebugLog());

    const QString& id() const { return m_id; }
    PrefsCache& cache() { return m_cache; }

    // The profile from the server, stored in the cache on the way.
    void fetchPersonFromServer(Loaded done);
    // fetchPersonFromServer, its error passed on as the message of a new one.
    void fetchPerson(Loaded done);
    // The cached profile while it has not expired, otherwise the server's.
    void loadPerson(Loaded done);
    // Sends the profile form; true when the server took it and the cached copy was brought up to date.
    void updateProfile(const TextPairs& form, Answered done);
    // Deletes the account with the request carrying `token` ("Bearer <jwt>"); true when the server
    // did and the cache was cleared.
    void deleteAccount(const QString& token, Answered done);

private:
    static void passOnError(const PersonResult& result, const Loaded& done);

    QString m_id;
    ClientOf m_client;
    PrefsCache m_cache;
    QPointer<QObject> m_lifetime;
};

// The thin layer the pages call.
class PersonService {
public:
    explicit PersonService(std::shared_ptr<PersonRepository> repository) : m_repository(std::move(repository)) {}

    PersonRepository& repository() const { return *m_repository; }
    void load(PersonRepository::Loaded done, bool refresh = false) const;
    void updateProfile(const TextPairs& form, PersonRepository::Answered done) const;
    void deleteAccount(const QString& token, PersonRepository::Answered done) const;

private:
    std::shared_ptr<PersonRepository> m_repository;
};

}  // namespace qv
