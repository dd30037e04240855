/*
 * Builds the agreement page's texts and buttons. The agreement and confirmation texts are markdown
 * strings in Chinese or English. Each link is a server document address for the same language,
 * made by serverDocumentUri when the text is asked for, so the links follow the server origin in
 * effect at that moment.
 */
#include "online/agreement/agreement_texts.h"

#include "core/l10n/app_localizations.h"
#include "online/documents/document_address.h"

#include <QPushButton>

namespace qv {

namespace {

// The address of one server document in `lang`, as text; every link in both texts comes from here.
QString address(LinkFile file, const QString& lang)
{
    return serverDocumentUri(file, false, lang).toString();
}

}  // namespace

QPushButton* agreementButton(const QString& name, QWidget* parent)
{
    auto* pushButton = new QPushButton(parent);
    pushButton->setObjectName(name);
    // Every button made here is at least 120 wide, however short its label.
    pushButton->setMinimumWidth(120);
    return pushButton;
}

QString agreeLabel(const AppLocalizations& texts)
{
    return texts.pick(QStringLiteral("agree"), QStringLiteral("同意"));
}

QString agreementText(const QString& lang)
{
    const QString agreement = address(LinkFile::qvoUserAgreement, lang);
    const QString privacy = address(LinkFile::qvoPrivacyPolicy, lang);
    const QString permissions = address(LinkFile::qvoAppPermission, lang);
    // Only "zh" and "en" have a text. Any other code, such as "de", falls through to the empty
    // string. One `arg` call fills %1, %2 and %3 in the order agreement, privacy, permissions.
    if (lang == QLatin1String("zh"))
        return QStringLiteral(
                   "无广告免注册、离线使用；数据本地存储，隐私无忧。\n\n 请阅读 [用户协议](%1)、[隐私声明](%2) 和 [权限说明](%3)。")
            .arg(agreement, privacy, permissions);
    if (lang == QLatin1String("en"))
        return QStringLiteral(
                   "No Ads, No Registration, No Network Access, Minimal Permissions;\nLocal Data Storage, Privacy "
                   "Guaranteed. \n\n Please read the [User Agreement](%1), [Privacy Policy](%2), and "
                   "[Permissions](%3).")
            .arg(agreement, privacy, permissions);
    return {};
}

QString agreementConfirmText(const QString& lang)
{
    const QString agreement = address(LinkFile::qvoUserAgreement, lang);
    const QString privacy = address(LinkFile::qvoPrivacyPolicy, lang);
    // Here the privacy policy is %1 and the agreement is %2, the reverse of agreementText's order.
    if (lang == QLatin1String("zh"))
        return QStringLiteral(
                   "使用本应用前，请阅读并同意 [隐私声明](%1) 和 [用户协议](%2)。\n\n不同意则无法继续使用，可以退出应用。")
            .arg(privacy, agreement);
    // Unlike agreementText, any language other than "zh" gets the English text, so this never
    // returns empty.
    return QStringLiteral(
               "Before you use the application, please read and agree to the [Privacy Policy](%1) and the "
               "[User Agreement](%2).\n\nWithout your agreement the application cannot go on; you can exit it.")
        .arg(privacy, agreement);
}

}  // namespace qv
