// The released tool as the fake server publishes it in these tests.
#pragma once

#include "online/http/testing/fake_server.h"

#include <QCryptographicHash>

#include <string>

namespace qv::testing {

inline const std::string kToolPath = "/release/qz-latest-linux-x64";
inline const std::string kProgram = "#!/bin/sh\necho qz\n";

inline std::string sha256(const std::string& bytes)
{
    return QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha256).toHex().toStdString();
}

// Serves the program and, beside it, its digest in the form sha256sum writes.
inline void serveTool(FakeServer& server)
{
    server.server().Get(kToolPath, [](const httplib::Request&, httplib::Response& response) {
        response.set_content(kProgram, "application/octet-stream");
    });
    server.server().Get(kToolPath + ".sha256", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(sha256(kProgram) + "  qz-latest-linux-x64\n", "text/plain");
    });
}

}  // namespace qv::testing
