#include "core/controls/busy_overlay.h"

#include "testing/qt/fake_clock.h"
#include "testing/qt/screenshots.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace std::chrono_literals;

QWidget* pageContent()
{
    auto* content = new QLabel(QStringLiteral("Downloading the command-line tool"));
    content->setAlignment(Qt::AlignCenter);
    return content;
}

TEST(BusyOverlayTest, LoadingAtStartShowsTheLayerFromTheFirstFrameAndFadesIn)
{
    testing::FakeClock clock;
    BusyOverlay overlay(pageContent(), true, clock, clock);
    overlay.resize(320, 200);
    EXPECT_TRUE(overlay.layerVisible());
    EXPECT_EQ(overlay.opacity(), 0.0);
    clock.advance(150ms);
    EXPECT_NEAR(overlay.opacity(), 0.5, 0.06);
    clock.advance(200ms);
    EXPECT_EQ(overlay.opacity(), 1.0);
    qv::testing::saveScreens(overlay, QStringLiteral("busy-overlay"));
}

TEST(BusyOverlayTest, LayerGoesOnlyWhenTheFadeOutHasFinished)
{
    testing::FakeClock clock;
    BusyOverlay overlay(pageContent(), true, clock, clock);
    clock.advance(400ms);
    overlay.setLoading(false);
    clock.advance(150ms);
    EXPECT_TRUE(overlay.layerVisible());
    clock.advance(200ms);
    EXPECT_FALSE(overlay.layerVisible());
    EXPECT_EQ(overlay.opacity(), 0.0);
}

TEST(BusyOverlayTest, FlagsThatFlipFastReverseFromWhereTheFadeStands)
{
    testing::FakeClock clock;
    BusyOverlay overlay(pageContent(), false, clock, clock);
    EXPECT_FALSE(overlay.layerVisible());
    overlay.setLoading(false);  // unchanged: nothing
    EXPECT_FALSE(overlay.layerVisible());

    overlay.setLoading(true);
    EXPECT_TRUE(overlay.layerVisible());
    clock.advance(96ms);
    const double reached = overlay.opacity();
    EXPECT_GT(reached, 0.2);
    overlay.setLoading(false);
    clock.advance(48ms);
    EXPECT_TRUE(overlay.layerVisible());
    EXPECT_LT(overlay.opacity(), reached);
    clock.advance(64ms);  // back at the start after as long as it ran forward
    EXPECT_FALSE(overlay.layerVisible());
}

TEST(BusyOverlayTest, IdlePageScreen)
{
    testing::FakeClock clock;
    BusyOverlay overlay(pageContent(), false, clock, clock);
    qv::testing::saveScreens(overlay, QStringLiteral("busy-overlay-idle"), QSize(320, 200));
}

}  // namespace
}  // namespace qv
