// The base of the pages of the account area (the personal centre, profile, password and support):
// each starts with the signed-in user's profile service, makes its own profile holder when it builds
// its body, asks it for the profile at once, and shows its content only once the profile is loaded.
#pragma once

#include "online/page_host/context/app_services.h"
#include "online/account_controls/account_page_frame.h"
#include "online/account_controls/person_view.h"
#include "online/account_session/account_session.h"
#include "online/person/person_bloc.h"

#include <QWidget>

namespace qv {

class AccountPage : public QWidget {
    Q_OBJECT
public:
    PersonBloc& personBloc() const { return *m_bloc; }
    PersonStateView& personView() const { return *m_view; }
    AccountPageFrame& frame() const { return *m_frame; }
    // The loaded profile's "id" as text, "" before one is loaded.
    const QString& profileId() const { return m_profileId; }

protected:
    AccountPage(const AppContext& context, const QString& title, const QString& objectName, QWidget* parent);

    // Sets `content` as the body, built by `build` from each loaded profile, and asks for the profile.
    void setContent(QWidget* content, std::function<void(const QJsonObject& profile)> build);
    // Sends the page's current person event again (the profile is read again).
    void reloadPerson();

    const AppContext& m_context;
    AccountSession m_session;

private:
    AccountPageFrame* m_frame;
    PersonBloc* m_bloc = nullptr;
    PersonStateView* m_view = nullptr;
    QString m_profileId;
};

// A JSON value as text: a whole number without a fraction, a text as it is, "" for anything else.
QString jsonText(const QJsonValue& value);

}  // namespace qv
