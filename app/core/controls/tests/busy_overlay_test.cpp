/*
 * Tests BusyOverlay's loading layer and its fade, driven by one FakeClock passed for both clock
 * arguments, so time only moves when a test advances it. They check the fade-in from zero, that
 * the layer stays until the fade-out ends, that a flag turned back fades back from where it stood,
 * and that spin frames repaint only the ring's area. Two tests also save screenshots.
 */
#include "core/controls/busy_overlay.h"

#include "testing/qt/fake_clock.h"
#include "testing/qt/screenshots.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace std::chrono_literals;

// A centred label for the layer to cover in the screenshots.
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
    // Opacity starts at 0, is near half after 150ms, within 0.06, and full by 350ms.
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
    // After 400ms the fade-in is over, so the fade-out starts from full opacity.
    clock.advance(400ms);
    overlay.setLoading(false);
    clock.advance(150ms);
    // The layer still shows 150ms into the fade-out; by 350ms it is gone with opacity back at 0.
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
    // setLoading with the value it already has starts no fade.
    overlay.setLoading(false);  // unchanged: nothing
    EXPECT_FALSE(overlay.layerVisible());

    overlay.setLoading(true);
    EXPECT_TRUE(overlay.layerVisible());
    // 96ms forward, then back: 48ms back leaves opacity below the peak, and 64ms more (112ms in
    // all) passes the 96ms it ran forward.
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

// Page content that notes where it was painted.
class PaintedAreas final : public QWidget {
public:
    QRegion painted;

protected:
    // Adds up every region repainted, so the test can see which areas a frame touched.
    void paintEvent(QPaintEvent* event) override { painted += event->region(); }
};

TEST(BusyOverlayTest, SpinFramesPaintTheRingAgainNotTheContentAroundIt)
{
    testing::FakeClock clock;
    auto* content = new PaintedAreas;
    BusyOverlay overlay(content, true, clock, clock);
    overlay.resize(320, 200);
    overlay.show();
    // Faded in and flushed first, then the record is cleared, so only the spin frames' repaints
    // count.
    clock.advance(400ms);  // faded in
    QApplication::processEvents();
    content->painted = {};

    clock.advance(500ms);
    QApplication::processEvents();
    // The ring turned (the layer's middle was painted again), the content's corners were left alone.
    EXPECT_TRUE(content->painted.contains(QPoint(160, 100)));
    EXPECT_FALSE(content->painted.contains(QPoint(2, 2)));
    EXPECT_FALSE(content->painted.contains(QPoint(317, 197)));
    // Under 80 pixels wide in a 320-wide page: the repaint stays around the ring.
    EXPECT_LT(content->painted.boundingRect().width(), 80);
}

TEST(BusyOverlayTest, IdlePageScreen)
{
    testing::FakeClock clock;
    BusyOverlay overlay(pageContent(), false, clock, clock);
    // Not loading: the shot shows the content with no layer.
    qv::testing::saveScreens(overlay, QStringLiteral("busy-overlay-idle"), QSize(320, 200));
}

}  // namespace
}  // namespace qv
