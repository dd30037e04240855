/*
 * Builds the support form: an optional numeric order id, a required subject, and a plain-text
 * message that is not an AccountTextField and so has its own caption, error label and check.
 * Submit checks all three, builds the request form, and sends it through sendCall using a FormCall
 * that expects status 200. A success and most failures show a snack bar and then return to
 * "/account" after kReturnDelay. A 400 stays on the page and shows the server's reason, so the
 * user can correct the input.
 */
#include "online/account/support_page.h"

#include "core/base/uncaught.h"
#include "core/router/route_paths.h"
#include "online/account_controls/account_text_field.h"
#include "online/account_controls/form_column.h"
#include "online/account_forms/account_rules.h"
#include "online/account_forms/form_busy.h"
#include "online/account_forms/form_submit.h"
#include "online/api/api_call.h"
#include "online/http/http_clients.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// The number of text lines the message box shows without scrolling; it sets the box's fixed
// height.
constexpr int kMessageLines = 6;

// A request the server refused (400): its error object names the fault.
void showSupportRefusal(const AppContext& context, const ApiAnswer& answer)
{
    // A 400 body that could not be decoded is reported through showFailedAnswer under "support";
    // only a decoded error object reaches the code and message below.
    if (!answer.decodeError.isEmpty()) {
        showFailedAnswer(context, QStringLiteral("support"), answer.decodeError);
        return;
    }
    // Error code -7 gets a fixed text; any other code appends the server's message, e.g. code -3
    // with "busy" shows "request failure \nbusy".
    showSnackBar(context, answer.errorCode == -7 ? QStringLiteral("request failure, not exist order id.")
                                                 : QStringLiteral("request failure \n") + answer.errorMessage);
}

}  // namespace

SupportPage::SupportPage(const AppContext& context, QWidget* parent)
    : AccountPage(context, QStringLiteral("Support"), QStringLiteral("supportPage"), parent),
      m_orderId(new AccountTextField(QStringLiteral("orderId"), {.label = QStringLiteral("order id:"),
                                                                 .hint = QStringLiteral("Order Id"),
                                                                 .rule = optionalOrderIdRule,
                                                                 .digits = true})),
      m_subject(new AccountTextField(
          QStringLiteral("subject"),
          {.label = QStringLiteral("subject:"), .hint = QStringLiteral("Subject"), .rule = requiredTextRule})),
      m_message(new QPlainTextEdit), m_messageError(fieldMessageLabel(QStringLiteral("messageError")))
{
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setPlaceholderText(QStringLiteral("Message"));
    m_message->setTabChangesFocus(true);
    const int lineHeight = m_message->fontMetrics().lineSpacing();
    // The height is six line spacings plus both frame edges plus 12 pixels of padding; for
    // example, a line spacing of 16 and a frame width of 1 give 16*6 + 2 + 12 = 110.
    m_message->setFixedHeight(lineHeight * kMessageLines + 2 * m_message->frameWidth() + 12);
    // Not expanding: the form's column would give the field a share of the page's spare height,
    // which its caption took up as a gap above and below it.
    m_message->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    // The caption, the box and its error label are stacked with 4-pixel spacing and no margins, so
    // the message reads as one field in the form's column.
    auto* messageField = new QWidget;
    auto* messageLayout = new QVBoxLayout(messageField);
    messageLayout->setContentsMargins(0, 0, 0, 0);
    messageLayout->setSpacing(4);
    messageLayout->addWidget(new QLabel(QStringLiteral("message:")));
    messageLayout->addWidget(m_message);
    messageLayout->addWidget(m_messageError);

    auto* submit = formButton(QStringLiteral("Submit"), "submit");
    m_busy = new FormBusy(*submit);
    connect(submit, &QPushButton::clicked, this,
            [this] { guarded(QStringLiteral("SupportPage"), [this] { onSubmit(); }); });
    // The support form takes nothing from the profile, so the content callback ignores it.
    setContent(formColumn({m_orderId, m_subject, messageField, submit, m_busy}), [](const QJsonObject&) {});
}

bool SupportPage::validateMessage()
{
    // requiredTextRule is the same rule the subject uses, so both show the same "Please enter some
    // text" when empty. An empty optional clears the label and hides it.
    const std::optional<QString> error = requiredTextRule(m_message->toPlainText());
    m_messageError->setText(error.value_or(QString()));
    m_messageError->setVisible(error.has_value());
    return !error;
}

void SupportPage::onSubmit()
{
    const AppContext& context = m_context;
    // After an answer the page goes back to the personal centre, unless the server refused the
    // request (400), whose fault the user can mend here.
    const auto goBack = [&context, page = QPointer<SupportPage>(this)] {
        // If the page has gone by the time the answer arrives, nothing is scheduled. Otherwise the
        // move to "/account" waits kReturnDelay so the snack bar can be read first.
        if (page)
            afterDelay(context, *page, kReturnDelay, [&context] { goLater(context, routes::kAccount); });
    };
    // Only status 200 counts as success; every other answer goes to refused.
    FormCall request{.client = context.services.clients.accountClient(),
                     .call = ApiCall::supportRequest,
                     .status = 200,
                     .where = QStringLiteral("support"),
                     .succeeded =
                         [&context, goBack](const ApiAnswer&) {
                             showSnackBar(context, QStringLiteral("Thank you for your request. A response will be "
                                                                  "sent to your email address."));
                             goBack();
                         },
                     .refused =
                         [&context, goBack](const ApiAnswer& answer) {
                             // A 400 returns before goBack, so the user stays on the filled form.
                             if (answer.status() == 400) {
                                 showSupportRefusal(context, answer);
                                 return;
                             }
                             // For other statuses the raw response body is shown, trimmed, e.g. a
                             // 503 with "down" gives "request failure \ndown".
                             showSnackBar(context, QStringLiteral("request failure \n") +
                                                       QString::fromUtf8(answer.response.body).trimmed());
                             goBack();
                         }};
    // Only the fields' messages show when they fail.
    submitForm(
        context,
        {.checkFields =
             [this] {
                 // The other fields' result is stored before validateMessage runs, so all three
                 // fields are always checked and all their errors show at once; validateMessage is
                 // called unconditionally, so it is not skipped when the other fields fail.
                 const bool fields = validateFields({m_orderId, m_subject});
                 return validateMessage() && fields;
             },
         .announceFieldFailure = false,
         .form = [this] { return supportRequestForm(m_orderId->text(), m_subject->text(), m_message->toPlainText()); },
         .checkRequest = supportRequestValid,
         .send = sendCall(context, std::move(request)),
         .busy = m_busy});
}

}  // namespace qv
