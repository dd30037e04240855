/*
 * Implements the profile's reads, changes and deletion over the account client and a preference
 * cache keyed by the user id. Each server request first checks that the lifetime object still
 * exists and otherwise does nothing, never calling done. The callbacks capture shared_from_this,
 * so the repository lives until each answer arrives and its cache work finishes even when the page
 * has gone. Load errors reach done as exception texts, while updateProfile and deleteAccount
 * report only true or false.
 */
#include "online/person/person_repository.h"

#include "online/api/api_call.h"

#include <QJsonDocument>

namespace qv {

namespace {

TextPairs idValues(const QString& id)
{
    return {{QStringLiteral("id"), id}};
}

QString profileText(const QJsonObject& profile)
{
    // Compact JSON is the form kept in the cache; profileOf reads it back.
    return QString::fromUtf8(QJsonDocument(profile).toJson(QJsonDocument::Compact));
}

// The text read back from the cache as an object; none when it is no JSON object.
std::optional<QJsonObject> profileOf(const QString& text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    // Malformed text and valid JSON that is not an object, such as an array, both give none.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// The error of an answer that brings no profile, none for one that does.
std::optional<QString> readError(const ApiAnswer& answer)
{
    // Checked in order: no answer at all gives the transport error, a status other than 200 its
    // reason, then a decoding failure, and last a decoded answer without an item.
    if (!answer.answered())
        return answer.response.error;
    if (answer.status() != 200)
        return answer.response.reason;
    if (!answer.decodeError.isEmpty())
        return answer.decodeError;
    if (!answer.item)
        return QStringLiteral("the answer holds no profile");
    return std::nullopt;
}

}  // namespace

QString exceptionText(const QString& message)
{
    // For "timeout" this gives "Exception: timeout".
    return message.isEmpty() ? QStringLiteral("Exception") : QStringLiteral("Exception: ") + message;
}

// The cache key is "person_" followed by the id, so each user's profile is cached apart.
PersonRepository::PersonRepository(QString id, ClientOf client, PreferenceStore& prefs, const Clock& clock,
                                   QObject* lifetime, DebugLog log)
    : m_id(std::move(id)), m_client(std::move(client)),
      m_cache(prefs, QStringLiteral("person_") + m_id, clock, std::move(log)), m_lifetime(lifetime)
{
}

void PersonRepository::fetchPersonFromServer(Loaded done)
{
    // Without the lifetime object nothing is sent and done is never called.
    if (!m_lifetime)
        return;
    sendApiCall(*m_client(), ApiCall::readProfile, idValues(m_id), {}, m_lifetime.data(),
                [self = shared_from_this(), done = std::move(done)](const ApiAnswer& answer) {
                    if (const std::optional<QString> error = readError(answer)) {
                        done({std::nullopt, exceptionText(*error)});
                        return;
                    }
                    // A profile that cannot be stored is reported as a failure even though the
                    // server sent it.
                    if (!self->m_cache.saveDataWithExpiration(profileText(*answer.item))) {
                        done({std::nullopt, exceptionText(QStringLiteral("Failed to save data"))});
                        return;
                    }
                    done({answer.item, {}});
                });
}

void PersonRepository::passOnError(const PersonResult& result, const Loaded& done)
{
    // Wraps the text a second time: a server error "timeout" reaches done as "Exception:
    // Exception: timeout".
    if (result.profile)
        done(result);
    else
        done({std::nullopt, exceptionText(result.error)});
}

void PersonRepository::fetchPerson(Loaded done)
{
    fetchPersonFromServer([done = std::move(done)](const PersonResult& result) { passOnError(result, done); });
}

void PersonRepository::loadPerson(Loaded done)
{
    // A missing or expired entry goes to the server; an entry still valid is answered at once,
    // with no request.
    const std::optional<QString> cached = m_cache.getDataIfNotExpired();
    if (!cached) {
        fetchPerson(std::move(done));
        return;
    }
    // A cached entry that is no JSON object is not fetched again; done gets the error text,
    // wrapped twice.
    if (const std::optional<QJsonObject> profile = profileOf(*cached))
        done({profile, {}});
    else
        done({std::nullopt, exceptionText(exceptionText(QStringLiteral("the cached profile is no JSON object")))});
}

void PersonRepository::updateProfile(const TextPairs& form, Answered done)
{
    if (!m_lifetime)
        return;
    sendApiCall(*m_client(), ApiCall::changeProfile, idValues(m_id), form, m_lifetime.data(),
                [self = shared_from_this(), done = std::move(done)](const ApiAnswer& answer) {
                    // Only the status decides whether the change was taken.
                    if (!answer.answered() || answer.status() != 200) {
                        done(false);
                        return;
                    }
                    const std::optional<QString> cached = self->m_cache.getDataIfNotExpired();
                    const std::optional<QJsonObject> profile = cached ? profileOf(*cached) : std::nullopt;
                    if (!cached || cached->isEmpty() || !profile) {
                        // No copy to bring up to date: the server's profile becomes the copy.
                        self->fetchPersonFromServer([done](const PersonResult&) { done(true); });
                        return;
                    }
                    QJsonObject merged = *profile;
                    const QJsonObject changed = answer.item.value_or(QJsonObject());
                    // Keys in the answer overwrite the cached ones and the rest stay: a copy
                    // {name: A, age: 3} and an answer {name: B} give {name: B, age: 3}. An answer
                    // with no item leaves the copy unchanged.
                    for (auto it = changed.begin(); it != changed.end(); ++it)
                        merged.insert(it.key(), it.value());
                    done(self->m_cache.saveDataWithExpiration(profileText(merged)));
                });
}

void PersonRepository::deleteAccount(const QString& token, Answered done)
{
    if (!m_lifetime)
        return;
    // Built by hand instead of through sendApiCall so the token goes in the Authorization header;
    // only the answer's status is read.
    HttpRequest request{methodOf(ApiCall::deleteAccount),
                        apiCallUrl(ApiCall::deleteAccount, idValues(m_id)),
                        {{"Authorization", token.toUtf8()}},
                        {}};
    m_client()->send(std::move(request), m_lifetime.data(),
                     [self = shared_from_this(), done = std::move(done)](const HttpResponse& response) {
                         // The && order clears the cache only after a 200 answer, so a refused
                         // deletion keeps the cached profile.
                         done(response.answered && response.status == 200 && self->m_cache.clearData());
                     });
}

void PersonService::load(PersonRepository::Loaded done, bool refresh) const
{
    // refresh skips the cache and always asks the server.
    if (refresh)
        m_repository->fetchPerson(std::move(done));
    else
        m_repository->loadPerson(std::move(done));
}

void PersonService::updateProfile(const TextPairs& form, PersonRepository::Answered done) const
{
    m_repository->updateProfile(form, std::move(done));
}

void PersonService::deleteAccount(const QString& token, PersonRepository::Answered done) const
{
    m_repository->deleteAccount(token, std::move(done));
}

}  // namespace qv
