// Adds a fixed set of headers to every request.
#pragma once

#include "online/http/interceptor.h"

namespace qv {

class HeaderInterceptor final : public Interceptor {
public:
    explicit HeaderInterceptor(HttpHeaders headers) : m_headers(std::move(headers)) {}
    void interceptRequest(HttpRequest& request) override;

private:
    HttpHeaders m_headers;
};

}  // namespace qv
