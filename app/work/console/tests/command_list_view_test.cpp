/*
 * Checks that the command list's text field scrolls a long line sideways when narrow and not when
 * wide, with the horizontal bar placed under the two lines rather than taking room from them; the
 * narrow case, scrolled to its end, is saved as a screenshot.
 */
#include "work/console/command_list_view.h"

#include "testing/qt/event_loop.h"
#include "testing/qt/screenshots.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The room the field's lines take: each line's height and the document's margins.
int linesHeight(const QPlainTextEdit& text, int rows)
{
    // For a line spacing of 17 and a document margin of 4, two rows need 2 * 17 + 8 = 42 pixels.
    return rows * QFontMetrics(text.font()).lineSpacing() + static_cast<int>(2 * text.document()->documentMargin());
}

TEST(CommandListViewTest, LongLinesScrollSidewaysUnderWholeLines)
{
    struct Case {
        const char* label;
        int width;
        bool sideways;
    };
    // At 360 pixels the long path overflows; at 3000 both lines fit, so no bar shows.
    constexpr Case kCases[] = {
        {"narrow", 360, true},
        {"wide enough", 3000, false},
    };
    const QStringList lines{
        QStringLiteral("qz list --pattern=\"*\"  --source=\"~/Documents/projects/archive/2026/december/reports/"
                       "quarterly/final/with/a/very/long/path/name\" -v"),
        QStringLiteral("qz list --pattern=\"*\"  --source=\"~/b\" -v")};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        CommandListView view(QStringLiteral("commands"), {});
        view.resize(c.width, 200);
        view.show();
        view.setLines(lines);
        testing::drainEvents();
        auto* text = view.findChild<QPlainTextEdit*>(QStringLiteral("commandsText"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->horizontalScrollBar()->isVisible(), c.sideways);
        // The bar sits under the last line: the lines keep their whole height.
        EXPECT_GE(text->viewport()->height(), linesHeight(*text, 2));
        // Below three lines' room: the viewport holds the two lines and no spare row.
        EXPECT_LT(text->viewport()->height(), linesHeight(*text, 3));
        if (c.sideways) {
            text->horizontalScrollBar()->setValue(text->horizontalScrollBar()->maximum());
            testing::saveScreens(view, QStringLiteral("command-list-long-line"));
        }
    }
}

}  // namespace
}  // namespace qv
