#include "work/console/console_lines.h"
#include "work/console/console_text_view.h"

#include "testing/qt/event_loop.h"
#include "testing/qt/screenshots.h"

#include <QImage>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

ConsoleLines linesOf(const std::string& text)
{
    qz::TextBuffer buffer;
    buffer.append(text);
    ConsoleLines lines;
    lines.take(buffer.readSince({}));
    while (lines.index(1 << 16)) {
    }
    return lines;
}

// The first and last pixel rows of the viewport that hold ink (not the base colour) between y0 and y1.
std::pair<int, int> inkRows(const QImage& image, QRgb base, int y0, int y1)
{
    int top = -1;
    int bottom = -1;
    for (int y = std::max(0, y0); y < std::min(image.height(), y1); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != base) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
        }
    }
    return {top, bottom};
}

TEST(ConsoleRowPitch, RowsHoldTheTallestFontOfTheirTextAndShareOneBaseline)
{
    // Latin rows around CJK rows, which a fallback font with a taller ascent draws.
    const ConsoleLines lines = linesOf(
        "true list file /data/a.txt\n中文文件名 搜索结果 测试\ntrue list file /data/b.txt\n"
        "日本語と中文の行\ntrue list file /data/c.txt\n");
    ConsoleTextView view(lines);
    view.resize(520, 200);
    view.show();
    testing::drainEvents();
    view.viewport()->repaint();

    QTextLayout cjk(QStringLiteral("中文文件名 搜索结果 测试"), view.font());
    cjk.beginLayout();
    QTextLine line = cjk.createLine();
    line.setLineWidth(1e9);
    cjk.endLayout();
    const int pitch = view.rowPitch();
    EXPECT_GE(pitch, view.fontMetrics().lineSpacing());
    EXPECT_GE(pitch, static_cast<int>(std::ceil(line.ascent() + line.descent())));

    // Each row's ink stays inside its own row: no row reaches into the next.
    const QImage image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb base = view.viewport()->palette().color(QPalette::Base).rgb();
    const qreal scale = image.height() / static_cast<qreal>(view.viewport()->height());
    for (int row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        const int y0 = static_cast<int>(row * pitch * scale);
        const int y1 = static_cast<int>((row + 1) * pitch * scale);
        const auto [top, bottom] = inkRows(image, base, y0, y1);
        ASSERT_GE(top, 0) << "the row holds text";
        // The ink ends before the row does, and the next row starts with no ink of this one at its top.
        EXPECT_LT(bottom, y1);
        if (row + 1 < 5) {
            const auto [nextTop, nextBottom] = inkRows(image, base, y1, y1 + 1);
            EXPECT_LT(nextTop, 0) << "ink at the border of rows " << row << " and " << row + 1;
        }
    }
    testing::saveScreens(view, QStringLiteral("console-cjk-rows"), {520, 200});
}

TEST(ConsoleRowPitch, ThePitchGoesBackToTheFontsWhenTheLinesStartAgain)
{
    ConsoleLines lines = linesOf("中文\n");
    ConsoleTextView view(lines);
    view.resize(300, 120);
    view.show();
    view.viewport()->repaint();
    const int widened = view.rowPitch();
    qz::TextBuffer latin;
    latin.append("abc\n");
    qz::TextBuffer::Update restart = latin.readSince({});
    restart.restarted = true;
    lines.take(restart);
    while (lines.index(1 << 16)) {
    }
    view.linesChanged(true);
    EXPECT_EQ(view.rowPitch(), view.fontMetrics().lineSpacing());
    view.viewport()->repaint();
    EXPECT_LE(view.rowPitch(), widened);
}

TEST(ConsoleRowPitch, APartPaintedAgainShowsTheRowsOfTheWholeThere)
{
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "true list file /data/dir" + std::to_string(i) + "/name" + std::to_string(i * 7) + ".txt\n";
    const ConsoleLines lines = linesOf(text);
    ConsoleTextView view(lines);
    view.resize(520, 300);
    view.show();
    testing::drainEvents();
    QWidget* viewport = view.viewport();
    QImage whole(viewport->size(), QImage::Format_RGB32);
    viewport->render(&whole);
    // A band starting inside a row and ending inside another, as a spinner's frame over the view asks.
    const int pitch = view.rowPitch();
    const QRect band(30, 3 * pitch + pitch / 2, 200, 2 * pitch);
    QImage part(viewport->size(), QImage::Format_RGB32);
    part.fill(Qt::magenta);
    viewport->render(&part, band.topLeft(), QRegion(band));
    EXPECT_EQ(part.copy(band), whole.copy(band));
}

}  // namespace
}  // namespace qv
