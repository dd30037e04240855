/*
 * Tests the notice dialog as showNoticeDialog shows it: its starting state, the choice the close
 * button hands to onSave, closing by a tap outside or by Escape without storing, the text-viewer
 * form without the do-not-disturb row, where each kind of link goes, how a refused link is logged
 * and reported, that a title is shown as plain text, and that an in-app link closes the dialog.
 * Widgets are found by object name, and QPointer shows whether the dialog has deleted itself.
 */
#include "core/controls/markdown_text.h"
#include "core/controls/snack_bar.h"
#include "core/logger/app_logger.h"
#include "online/notices/notice_dialog.h"
#include "online/notices/tests/notice_test_world.h"
#include "testing/qt/screenshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace qv {
namespace {

class NoticeDialogTest : public testing::NoticeTestWorld {
protected:
    NoticeDialog* show(NoticeDialogFields fields)
    {
        // Events are drained so the dialog is laid out and shown; the QPointer makes the result
        // null if the dialog has already gone.
        QPointer<NoticeDialog> dialog = showNoticeDialog(context(), std::move(fields));
        testing::drainEvents();
        return dialog;
    }
    NoticeDialogFields notice()
    {
        // Notice 7 with a title, a web link in its markdown, the row shown, and an onSave that
        // keeps the choice in saved.
        return {QStringLiteral("7"), QStringLiteral("**New** in this release: [notes](https://example.test/notes)."),
                QStringLiteral("Release notes"), true, [this](const NoticeChoice& choice) { saved = choice; }};
    }

    std::optional<NoticeChoice> saved;
};

TEST_F(NoticeDialogTest, CloseStoresTheChoiceAlsoWithTheBoxOff)
{
    QPointer<NoticeDialog> dialog = show(notice());
    ASSERT_TRUE(dialog);
    // The dialog starts with the box off and the first period, today.
    EXPECT_FALSE(dialog->doNotDisturb());
    EXPECT_EQ(dialog->period(), QStringLiteral("today"));
    dialog->findChild<QPushButton*>(QStringLiteral("noticeClose"))->click();
    testing::drainEvents();
    // The dialog deleted itself, yet it handed over a choice, with isDnd false.
    EXPECT_FALSE(dialog) << "the button closes the dialog";
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->isDnd);
    EXPECT_EQ(saved->period, QStringLiteral("today"));
    EXPECT_EQ(saved->id, QStringLiteral("7"));
    EXPECT_EQ(saved->title, QStringLiteral("Release notes"));
    EXPECT_TRUE(saved->text.startsWith(QStringLiteral("**New**")));
}

TEST_F(NoticeDialogTest, TheChosenPeriodAndCheckboxReachTheStore)
{
    QPointer<NoticeDialog> dialog = show(notice());
    testing::saveScreens(*root, QStringLiteral("notice-dialog"));
    dialog->findChild<QCheckBox*>(QStringLiteral("noticeDoNotDisturb"))->setChecked(true);
    // Index 2 of kNoticePeriods is thismonth, and period() follows the combo at once.
    dialog->findChild<QComboBox*>(QStringLiteral("noticePeriod"))->setCurrentIndex(2);
    EXPECT_EQ(dialog->period(), QStringLiteral("thismonth"));
    dialog->findChild<QPushButton*>(QStringLiteral("noticeClose"))->click();
    // No drain is needed here: onSave has already run during the click.
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->isDnd);
    EXPECT_EQ(saved->period, QStringLiteral("thismonth"));
}

TEST_F(NoticeDialogTest, ATapOutsideClosesWithoutStoring)
{
    QPointer<NoticeDialog> dialog = show(notice());
    ASSERT_NE(dialog->barrier(), nullptr);
    // A click on the barrier outside the dialog closes it without calling onSave.
    QTest::mouseClick(dialog->barrier(), Qt::LeftButton, {}, QPoint(5, 5));
    testing::drainEvents();
    EXPECT_FALSE(dialog);
    EXPECT_FALSE(saved);
}

TEST_F(NoticeDialogTest, TheKeyboardStaysInTheDialogAndEscapeDismissesIt)
{
    auto* field = new QLineEdit(root->app().router().currentPage());
    field->show();
    QPointer<NoticeDialog> dialog = show(notice());
    root->activateWindow();
    field->setFocus();
    testing::drainEvents();
    // The dialog keeps the focus from the page beneath, so a key typed at the page's field changes
    // nothing.
    EXPECT_FALSE(field->hasFocus()) << "a page under the dialog takes no keyboard";
    QTest::keyClick(field, Qt::Key_A);
    EXPECT_EQ(field->text(), QString());
    // Escape closes the dialog like a tap outside, storing nothing.
    QTest::keyClick(dialog, Qt::Key_Escape);
    testing::drainEvents();
    EXPECT_FALSE(dialog);
    EXPECT_FALSE(saved);
}

TEST_F(NoticeDialogTest, AsATextViewerItHasNoRowAndStoresNothing)
{
    QPointer<NoticeDialog> dialog =
        show({QStringLiteral("yaml"), QStringLiteral("```\nsearch:\n  regexp: a+\n```"), std::nullopt, false, {}});
    EXPECT_EQ(dialog->findChild<QCheckBox*>(), nullptr);
    EXPECT_EQ(dialog->findChild<QComboBox*>(), nullptr);
    testing::saveScreens(*root, QStringLiteral("notice-dialog-text"));
    dialog->findChild<QPushButton*>(QStringLiteral("noticeClose"))->click();
    testing::drainEvents();
    EXPECT_FALSE(dialog);
}

TEST_F(NoticeDialogTest, LinksOpenOutsideOrInTheApplication)
{
    struct Case {
        const char* address;
        NoticeLinkOutcome outcome;
        const char* location;  // after the tap; "" when unchanged
        bool launched;
    };
    // Unreadable addresses are ignored. Another host, or the local host with another goNamed, goes
    // to the launcher, which opens only web and mail addresses. A local-host mdview link needs a
    // url parameter, and a port does not matter.
    const Case cases[] = {
        {"", NoticeLinkOutcome::ignored, "", false},
        {"http://exa mple.test/%zz", NoticeLinkOutcome::ignored, "", false},
        {"https://example.test/news", NoticeLinkOutcome::launched, "", true},
        // Another host opens outside even with an in-app parameter.
        {"https://example.test/?goNamed=/mdview&url=https://example.test/a.md", NoticeLinkOutcome::launched, "", true},
        {"http://127.0.0.1/?goNamed=/settings", NoticeLinkOutcome::launched, "", true},
        // The launcher takes only web and mail addresses.
        {"mailto:support@example.test", NoticeLinkOutcome::launched, "", true},
        {"javascript:alert(1)", NoticeLinkOutcome::refused, "", false},
        {"file:///bin/sh", NoticeLinkOutcome::refused, "", false},
        {"file://server/share/setup.exe", NoticeLinkOutcome::refused, "", false},
        {"ms-settings:privacy", NoticeLinkOutcome::refused, "", false},
        {"/usr/bin/xterm", NoticeLinkOutcome::refused, "", false},
        {"http://LocalHost/?goNamed=/mdview", NoticeLinkOutcome::ignored, "", false},
        {"http://localhost/?goNamed=/mdview&url=https%3A%2F%2Fexample.test%2Fa.md%23top", NoticeLinkOutcome::inApp,
         "/mdview?rtn=home&url=https%3A%2F%2Fexample.test%2Fa.md%23top", false},
        {"http://127.0.0.1:8080/x?goNamed=/register", NoticeLinkOutcome::inApp, "/register", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // Each case starts on /home with no launches recorded, so the location and the launch
        // count show only this tap.
        root->app().router().go(QStringLiteral("/home"));
        launcher.launched.clear();
        std::optional<QString> went;
        const NoticeLinkOutcome outcome = onNoticeLink(
            QString::fromUtf8(c.address), launcher, [this](const QString& name, const QMap<QString, QString>& query) {
                root->app().router().goNamed(name, query);
            });
        EXPECT_EQ(outcome, c.outcome);
        // An empty expected location means the router stayed on /home.
        EXPECT_EQ(location(), *c.location ? QString::fromUtf8(c.location) : QStringLiteral("/home"));
        EXPECT_EQ(launcher.launched.size(), c.launched ? 1 : 0);
    }
}

TEST_F(NoticeDialogTest, AFileLinkInTheTextIsRefusedAndLogged)
{
    NoticeDialogFields fields = notice();
    fields.text = QStringLiteral("[update](file:///bin/sh)");
    QPointer<NoticeDialog> dialog = show(std::move(fields));
    // The tap is sent as the text widget's linkActivated signal, the path a real click takes.
    Q_EMIT dialog->findChild<MarkdownText*>()->linkActivated(QStringLiteral("file:///bin/sh"));
    testing::drainEvents();
    EXPECT_TRUE(launcher.launched.isEmpty());
    // A refused link leaves the dialog open, logs a warning naming the address and shows
    // kRefusedLinkText in the snack bar.
    EXPECT_TRUE(dialog);
    ASSERT_FALSE(logger.history().empty());
    EXPECT_EQ(logger.history().back().message, QStringLiteral("notice link refused: file:///bin/sh"));
    EXPECT_EQ(logger.history().back().level, LogLevel::warning);
    // The user is told why nothing opened.
    EXPECT_EQ(root->app().messenger().currentText(), kRefusedLinkText);
    testing::saveScreens(*root, QStringLiteral("notice-link-refused"));

    // After the clock moves on and the locale becomes Chinese, the same refused link shows the
    // snack bar text in Chinese.
    clock.advance(std::chrono::seconds(7));
    root->app().setLocale(QLocale(QLocale::Chinese, QLocale::China));
    testing::drainEvents();
    Q_EMIT dialog->findChild<MarkdownText*>()->linkActivated(QStringLiteral("file:///bin/sh"));
    EXPECT_EQ(root->app().messenger().currentText(), QStringLiteral("链接未打开：只打开网页和邮件地址"));
}

TEST_F(NoticeDialogTest, TheServersTitleIsShownAsWritten)
{
    NoticeDialogFields fields = notice();
    // Markup in a server title must not render, so the label uses plain text and shows the tags
    // exactly as written.
    fields.title = QStringLiteral("<img src=\"file:///etc/passwd\"><b>Sale</b>");
    QPointer<NoticeDialog> dialog = show(std::move(fields));
    auto* title = dialog->findChild<QLabel*>(QStringLiteral("noticeTitle"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->textFormat(), Qt::PlainText);
    EXPECT_EQ(title->text(), QStringLiteral("<img src=\"file:///etc/passwd\"><b>Sale</b>"));
}

TEST_F(NoticeDialogTest, AnInAppLinkInTheTextClosesTheDialog)
{
    NoticeDialogFields fields = notice();
    fields.text = QStringLiteral("[sign up](http://localhost/?goNamed=/register)");
    QPointer<NoticeDialog> dialog = show(std::move(fields));
    // An in-app link goes to its page and closes the dialog without calling onSave.
    Q_EMIT dialog->findChild<MarkdownText*>()->linkActivated(QStringLiteral("http://localhost/?goNamed=/register"));
    testing::drainEvents();
    EXPECT_EQ(location(), QStringLiteral("/register"));
    EXPECT_FALSE(dialog);
    EXPECT_FALSE(saved);
}

}  // namespace
}  // namespace qv
