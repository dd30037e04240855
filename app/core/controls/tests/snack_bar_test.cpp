#include "core/controls/snack_bar.h"

#include "testing/qt/fake_clock.h"
#include "testing/qt/screenshots.h"

#include <QLabel>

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
    EXPECT_EQ(messenger.bar()->geometry().bottom(), window.height() - 13);
    qv::testing::saveScreens(window, QStringLiteral("snack-bar"));

    clock.advance(3999ms);
    EXPECT_EQ(messenger.currentText(), QStringLiteral("formValidtion, failure."));
    clock.advance(1ms);
    EXPECT_EQ(messenger.currentText(), QStringLiteral("form validation, failure."));
    clock.advance(4s);
    EXPECT_EQ(messenger.currentText(), QString());
    EXPECT_TRUE(messenger.bar()->isHidden());
}

}  // namespace
}  // namespace qv
