// The application's three HTTP clients in one holder that the root owns and pages read at each
// request, so a client replaced at a sign-in or proxy change is never kept stale by a page. It also
// holds where every client it is given takes its time-outs from, for the clients made later.
#pragma once

#include "online/http/http_client.h"

namespace qv {

class HttpClients {
public:
    // Sign-in, sign-up, forgotten password, e-mail verification, the metadata file, documents.
    std::shared_ptr<HttpClient> serviceClient() const { return m_service; }
    // The tool download, through the proxy settings.
    std::shared_ptr<HttpClient> downloadClient() const { return m_download; }
    // The personal centre's calls, with the token while the user is signed in.
    std::shared_ptr<HttpClient> accountClient() const { return m_account; }

    // The time-outs' source of the clients made for this holder (the defaults when none was set).
    const HttpTimeoutsSource& timeouts() const { return m_timeouts; }
    void setTimeouts(HttpTimeoutsSource timeouts) { m_timeouts = std::move(timeouts); }

    // Each replaced client is dropped here; requests still running on it finish on it.
    void setServiceClient(std::shared_ptr<HttpClient> client) { m_service = std::move(client); }
    void setDownloadClient(std::shared_ptr<HttpClient> client) { m_download = std::move(client); }
    void setAccountClient(std::shared_ptr<HttpClient> client) { m_account = std::move(client); }

private:
    std::shared_ptr<HttpClient> m_service;
    std::shared_ptr<HttpClient> m_download;
    std::shared_ptr<HttpClient> m_account;
    HttpTimeoutsSource m_timeouts;
};

}  // namespace qv
