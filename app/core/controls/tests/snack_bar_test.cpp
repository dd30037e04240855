/*
 * Tests SnackBarMessenger with a FakeClock that the test advances by hand. It checks three things:
 * one message shows at a time while the rest wait, texts over 300 UTF-16 units are cut with an
 * ellipsis, and the bar shows its text plain with its last row 13 pixels above the window's
 * height. Screenshots of a short and a long bar are written along the way.
 */
#include "core/controls/snack_bar.h"

#include "testing/qt/fake_clock.h"
#include "testing/qt/screenshots.h"

#include <QLabel>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace std::chrono_literals;

TEST(SnackBarTest, MessageShowsForFourSecondsAndTheNextWaitsItsTurn)
{
    testing::FakeClock clock;
    QWidget window;
    window.resize(480, 320);
    SnackBarMessenger messenger(window, clock);
    window.show();

    messenger.showSnackBar(QStringLiteral("formValidtion, failure."));
    messenger.showSnackBar(QStringLiteral("form validation, failure."));
    EXPECT_EQ(messenger.currentText(), QStringLiteral("formValidtion, failure."));
    EXPECT_EQ(messenger.waiting(), 1u);
    // bottom() is the bar's last pixel row, so for the 320-high window the bar must end at y =
    // 307.
    EXPECT_EQ(messenger.bar()->geometry().bottom(), window.height() - 13);
    qv::testing::saveScreens(window, QStringLiteral("snack-bar"));

    // 3999 ms leaves the first message one millisecond short of its four seconds; the next
    // millisecond swaps in the waiting one.
    clock.advance(3999ms);
    EXPECT_EQ(messenger.currentText(), QStringLiteral("formValidtion, failure."));
    clock.advance(1ms);
    EXPECT_EQ(messenger.currentText(), QStringLiteral("form validation, failure."));
    // Four more seconds end the second message, and with nothing waiting the text is empty and the
    // bar hidden.
    clock.advance(4s);
    EXPECT_EQ(messenger.currentText(), QString());
    EXPECT_TRUE(messenger.bar()->isHidden());
}

TEST(SnackBarTest, LongTextsAreCutWithAnEllipsis)
{
    struct Case {
        const char* label;
        QString text;
        QString shown;
    };
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two UTF-16 units
    // In the last case, 299 letters plus the two-unit emoji make 301 units, so keeping 300 would
    // split the pair. The whole pair is dropped, and the ellipsis follows the 299 letters.
    const Case kCases[] = {
        {"short", QStringLiteral("request failure"), QStringLiteral("request failure")},
        {"at the limit", QString(300, QLatin1Char('a')), QString(300, QLatin1Char('a'))},
        {"over it", QString(1000, QLatin1Char('a')), QString(300, QLatin1Char('a')) + QChar(0x2026)},
        {"a pair across it", QString(299, QLatin1Char('a')) + emoji + QStringLiteral("tail"),
         QString(299, QLatin1Char('a')) + QChar(0x2026)},
    };
    testing::FakeClock clock;
    QWidget window;
    SnackBarMessenger messenger(window, clock);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(snackBarText(c.text), c.shown);
        messenger.showSnackBar(c.text);
        EXPECT_EQ(messenger.currentText(), c.shown);
        // Each message is run out before the next, so the next one is current at once instead of
        // waiting its turn.
        clock.advance(4s);
    }
}

TEST(SnackBarTest, TheBarStaysBelowTheAppBarAndShowsItsTextAsItIs)
{
    testing::FakeClock clock;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* titleBar = new QWidget;
    titleBar->setObjectName(QStringLiteral("titleBar"));
    titleBar->setFixedHeight(56);
    layout->addWidget(titleBar);
    layout->addStretch();
    window.resize(320, 200);
    SnackBarMessenger messenger(window, clock);
    window.show();

    // 19 units of tagged text plus 25 times 16 make 419 units, so this text is cut too, and as
    // plain text the tag stays written out.
    messenger.showSnackBar(QStringLiteral("<b>Bad Gateway</b> ") + QStringLiteral("request failure ").repeated(25));
    // The bar's top must lie below the last row of the 56-pixel title bar.
    EXPECT_GE(messenger.bar()->geometry().top(), titleBar->geometry().bottom() + 1);
    EXPECT_EQ(messenger.bar()->geometry().bottom(), window.height() - 13);
    EXPECT_EQ(messenger.bar()->textFormat(), Qt::PlainText);
    qv::testing::saveScreens(window, QStringLiteral("snack-bar-long"));
}

}  // namespace
}  // namespace qv
