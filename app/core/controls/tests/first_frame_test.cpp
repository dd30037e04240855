/*
 * Tests runAfterFirstFrame: the work waits until the page has painted, runs after the paint rather
 * than inside it, runs once even when the page shows again, and never runs when the page is
 * destroyed before it paints.
 */
#include "core/controls/first_frame.h"

#include "testing/qt/event_loop.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(FirstFrameTest, WorkRunsOnceAfterTheFirstPaint)
{
    QWidget page;
    int runs = 0;
    runAfterFirstFrame(page, [&] { ++runs; });
    testing::drainEvents();
    EXPECT_EQ(runs, 0);  // not shown yet

    page.show();
    // repaint paints at once, so a count still at 0 shows the work waits for the event queue.
    page.repaint();
    EXPECT_EQ(runs, 0);  // not inside the paint
    testing::drainEvents();
    EXPECT_EQ(runs, 1);

    page.hide();
    page.show();
    page.repaint();
    testing::drainEvents();
    EXPECT_EQ(runs, 1);
}

TEST(FirstFrameTest, PageGoneBeforeItPaintsRunsNothing)
{
    int runs = 0;
    {
        QWidget page;
        runAfterFirstFrame(page, [&] { ++runs; });
    }
    testing::drainEvents();
    EXPECT_EQ(runs, 0);
}

}  // namespace
}  // namespace qv
