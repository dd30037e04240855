/*
 * Defines each server call's descriptor as a function-local static, built on first use and
 * returned by reference, so a caller may keep the reference for the whole run. The calls on the
 * personal path share one template and differ by method and by the fixed action value. Sign-in,
 * sign-up and forgot-password share the register path and differ by fields and action.
 */
#include "online/endpoints/api_descriptor.h"

namespace qv {
namespace {

// The {{id}} placeholder stays in the template for the sender to fill.
const QString kPersonalPath = QStringLiteral("/user/personal/{{id}}");
const QString kRegisterPath = QStringLiteral("/register");

// A single fixed form entry named "action", which tells apart the calls that share a path.
TextPairs action(const char* value)
{
    return {{QStringLiteral("action"), QString::fromLatin1(value)}};
}

}  // namespace

const ApiDescriptor& textFileApi()
{
    // The text-file call needs no sign-in and takes the document path as its only required field.
    static const ApiDescriptor d{
        QStringLiteral("/textfile"), QStringLiteral("get"), false, {QStringLiteral("file")}, {}, {}};
    return d;
}

const ApiDescriptor& personalGetApi()
{
    // Get and delete differ only in their method.
    static const ApiDescriptor d{kPersonalPath, QStringLiteral("get"), true, {}, {}, {}};
    return d;
}

const ApiDescriptor& personalDeleteApi()
{
    static const ApiDescriptor d{kPersonalPath, QStringLiteral("delete"), true, {}, {}, {}};
    return d;
}

const ApiDescriptor& changePasswordApi()
{
    // "action" is both a required field and a fixed value, here "changepassword", just as the
    // profile change below fixes "changeprofile".
    static const ApiDescriptor d{
        kPersonalPath,
        QStringLiteral("put"),
        true,
        {QStringLiteral("oldpassword"), QStringLiteral("newpassword1"), QStringLiteral("action")},
        {QStringLiteral("newpassword2")},
        action("changepassword")};
    return d;
}

const ApiDescriptor& changeProfileApi()
{
    static const ApiDescriptor d{
        kPersonalPath,
        QStringLiteral("put"),
        true,
        {QStringLiteral("profileName"), QStringLiteral("profileBio"), QStringLiteral("action")},
        {QStringLiteral("profileAvatar")},
        action("changeprofile")};
    return d;
}

const ApiDescriptor& supportApi()
{
    static const ApiDescriptor d{QStringLiteral("/personal/support"),
                                 QStringLiteral("post"),
                                 true,
                                 {QStringLiteral("title"), QStringLiteral("text")},
                                 {QStringLiteral("orderId")},
                                 {}};
    return d;
}

const ApiDescriptor& emailVerifyApi()
{
    // The id appears both as a path placeholder and as a form field.
    static const ApiDescriptor d{QStringLiteral("/emailverify/{{id}}"),
                                 QStringLiteral("put"),
                                 false,
                                 {QStringLiteral("id"), QStringLiteral("email"), QStringLiteral("code")},
                                 {},
                                 {}};
    return d;
}

const ApiDescriptor& forgotPasswordApi()
{
    // Forgot-password and sign-up have the same fields; only their action differs.
    static const ApiDescriptor d{
        kRegisterPath,   QStringLiteral("post"), false, {QStringLiteral("email"), QStringLiteral("action")}, {},
        action("forgot")};
    return d;
}

const ApiDescriptor& signInApi()
{
    // Sign-in adds "password" to sign-up's fields.
    static const ApiDescriptor d{kRegisterPath,
                                 QStringLiteral("post"),
                                 false,
                                 {QStringLiteral("email"), QStringLiteral("action"), QStringLiteral("password")},
                                 {},
                                 action("signin")};
    return d;
}

const ApiDescriptor& signUpApi()
{
    static const ApiDescriptor d{
        kRegisterPath,   QStringLiteral("post"), false, {QStringLiteral("email"), QStringLiteral("action")}, {},
        action("signup")};
    return d;
}

}  // namespace qv
