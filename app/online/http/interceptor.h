// A step every request of a client passes through before it is sent, and that sees its outcome.
#pragma once

#include "online/http/http_request.h"

namespace qv {

class Interceptor {
public:
    virtual ~Interceptor() = default;
    // May change the request before it goes out.
    virtual void interceptRequest(HttpRequest& request) { (void)request; }
    // Sees the answer, or the failure when none came.
    virtual void interceptResponse(const HttpRequest& request, const HttpResponse& response)
    {
        (void)request;
        (void)response;
    }
};

}  // namespace qv
