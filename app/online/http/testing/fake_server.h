// A small HTTP server on 127.0.0.1 for tests, on a thread of its own, that records every request it
// gets and answers through the handlers a test installs.
#pragma once

#include <httplib.h>

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qv::testing {

struct ReceivedRequest {
    std::string method;
    std::string target;  // the path as received (absolute for a request sent to a proxy)
    httplib::Headers headers;
    std::string body;

    bool hasHeader(const std::string& name) const { return headers.find(name) != headers.end(); }
    std::string header(const std::string& name) const
    {
        auto it = headers.find(name);
        return it == headers.end() ? std::string() : it->second;
    }
};

class FakeServer {
public:
    FakeServer()
    {
        // Recorded before the answer goes out, so a test that has the answer sees the request.
        m_server.set_post_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            std::lock_guard lock(m_mutex);
            m_received.push_back({request.method, request.path, request.headers, request.body});
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() only ends a loop that has started.
        while (!m_server.is_running())
            std::this_thread::yield();
    }
    ~FakeServer()
    {
        m_server.stop();
        m_thread.join();
    }

    httplib::Server& server() { return m_server; }
    int port() const { return m_port; }
    QUrl base() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_port)); }

    std::vector<ReceivedRequest> received() const
    {
        std::lock_guard lock(m_mutex);
        return m_received;
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<ReceivedRequest> m_received;
};

}  // namespace qv::testing
