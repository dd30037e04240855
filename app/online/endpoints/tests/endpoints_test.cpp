#include "online/endpoints/api_descriptor.h"
#include "online/endpoints/fill_template.h"
#include "online/endpoints/server_endpoint.h"
#include "online/endpoints/server_origin.h"
#include "online/endpoints/testing/qstring_printer.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(FillTemplate, ReplacesOnlyWellFormedPlaceholdersWithKnownNames)
{
    struct Case {
        const char* templ;
        TextPairs values;
        const char* want;
    };
    const Case kCases[] = {
        {"/user/personal/{{id}}", {{"id", "42"}}, "/user/personal/42"},
        {"/user/personal/{{id}}", {{"email", "a@b"}}, "/user/personal/{{id}}"},
        {"/x/{{ id }}", {{"id", "42"}}, "/x/{{ id }}"},
        {"/x/{{1id}}", {{"1id", "42"}}, "/x/{{1id}}"},
        {"{{a}}-{{_b2}}-{{a}}", {{"a", "1"}, {"_b2", "2"}}, "1-2-1"},
        // An inserted value is not searched again.
        {"{{a}}{{b}}", {{"a", "{{b}}"}, {"b", "x"}}, "{{b}}x"},
        {"{{lang}}/index", {}, "{{lang}}/index"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.templ);
        EXPECT_EQ(fillTemplate(QString::fromUtf8(c.templ), c.values), QString::fromUtf8(c.want));
    }
}

TEST(FillTemplate, PathValuesStayOneSegment)
{
    EXPECT_EQ(fillPathTemplate(personalGetApi().path, {{"id", "7/../admin?x#y"}}),
              QStringLiteral("/user/personal/7%2F..%2Fadmin%3Fx%23y"));
    ScopedServerOrigin origin(QUrl(QStringLiteral("http://127.0.0.1:8123")));
    const QUrl url = buildServerUri(accountApiEndpoint(), fillPathTemplate(personalGetApi().path, {{"id", "a/b"}}));
    EXPECT_EQ(url.toString(QUrl::FullyEncoded), QStringLiteral("http://127.0.0.1:8123/api/v3/user/personal/a%2Fb"));
}

TEST(BuildServerUri, JoinsBaseAndRelativePathAndEncodesTheQuery)
{
    struct Case {
        ServerEndpoint (*endpoint)();
        const char* path;
        std::optional<TextPairs> query;
        const char* want;
    };
    const Case kCases[] = {
        {webRootEndpoint, "app/quarvello/matedata.json", std::nullopt,
         "https://www.quarvello.com/app/quarvello/matedata.json"},
        {serviceEndpoint, "/textfile", std::nullopt, "https://www.quarvello.com/ulo/v1/textfile"},
        {accountApiEndpoint, "/register", std::nullopt, "https://www.quarvello.com/api/v3/register"},
        {serviceEndpoint, "/textfile", TextPairs{{"file", "app/a b&c=d.md"}},
         "https://www.quarvello.com/ulo/v1/textfile?file=app%2Fa%20b%26c%3Dd.md"},
        {serviceEndpoint, "/textfile", TextPairs{{"b", "2"}, {"a", "1"}},
         "https://www.quarvello.com/ulo/v1/textfile?b=2&a=1"},
    };
    ScopedServerOrigin origin(ServerOrigin{"https", "www.quarvello.com", 443});
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(buildServerUri(c.endpoint(), QString::fromUtf8(c.path), c.query).toString(QUrl::FullyEncoded),
                  QString::fromUtf8(c.want));
    }
}

TEST(ServerOrigin, ComparesSchemeHostAndPort)
{
    ScopedServerOrigin origin(ServerOrigin{"https", "www.quarvello.com", 443});
    struct Case {
        const char* url;
        bool want;
    };
    const Case kCases[] = {
        {"https://www.quarvello.com/api/v3/x", true},    {"https://WWW.Quarvello.com:443/", true},
        {"http://www.quarvello.com/api/v3/x", false},    {"https://www.quarvello.com:8443/", false},
        {"https://www.quarvello.com.evil.test/", false}, {"https://evil.test/?www.quarvello.com", false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(isServerOrigin(QUrl(QString::fromUtf8(c.url))), c.want);
    }
    EXPECT_TRUE(isOnEndpoint(QUrl("https://www.quarvello.com/api/v3/register"), accountApiEndpoint()));
    EXPECT_FALSE(isOnEndpoint(QUrl("https://www.quarvello.com/api/v30/register"), accountApiEndpoint()));
    EXPECT_FALSE(isOnEndpoint(QUrl("https://www.quarvello.com/ulo/v1/textfile"), accountApiEndpoint()));
}

}  // namespace
}  // namespace qv
