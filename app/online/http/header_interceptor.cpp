#include "online/http/header_interceptor.h"

namespace qv {

void HeaderInterceptor::interceptRequest(HttpRequest& request)
{
    for (const auto& [name, value] : m_headers)
        request.setHeader(name, value);
}

}  // namespace qv
