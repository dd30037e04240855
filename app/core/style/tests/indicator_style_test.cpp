/*
 * Tests the indicator style in two ways: the colours indicatorColours returns must meet WCAG
 * contrast in both palettes, and so must the pixels grabbed from real check boxes and radio
 * buttons. The last test only saves screens of the indicators in their states.
 */
#include "core/style/indicator_style.h"
#include "core/style/palettes.h"

#include "testing/qt/screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

// The contrast ratio of two colours as WCAG 2 defines it, from 1 to 21.
double contrast(const QColor& a, const QColor& b)
{
    // Each channel goes from sRGB to linear light with the WCAG threshold, and the weighted sum is
    // the relative luminance, from 0 to 1.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The 0.05 terms bound the ratio: black on white gives 1.05 / 0.05 = 21, and equal colours
    // give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const char* nameOf(PaletteMode mode)
{
    return mode == PaletteMode::dark ? "dark" : "light";
}

TEST(IndicatorStyle, OutlinesAndMarksMeetTheContrastOfAaInBothPalettes)
{
    for (PaletteMode mode : {PaletteMode::light, PaletteMode::dark}) {
        SCOPED_TRACE(nameOf(mode));
        const QPalette palette = paletteFor(mode);
        const QColor window = palette.color(QPalette::Window);
        const QColor base = palette.color(QPalette::Base);
        // Only enabled colours are held to these ratios.
        const IndicatorColours off = indicatorColours(palette, false, true);
        const IndicatorColours on = indicatorColours(palette, true, true);
        // Non-text parts of a control: 3:1 against what lies beside them.
        EXPECT_GE(contrast(off.outline, window), 3.0);
        EXPECT_GE(contrast(off.outline, base), 3.0);
        EXPECT_GE(contrast(on.fill, window), 3.0);
        EXPECT_GE(contrast(on.fill, base), 3.0);
        // The check mark on its box: as much as text needs, 4.5:1.
        EXPECT_GE(contrast(on.mark, on.fill), 4.5);
    }
}

// The largest contrast between a pixel of the control's indicator and the window colour, and the
// largest between two pixels of it.
struct IndicatorInk {
    // Both start at 1, the lowest ratio, so a rectangle with no pixels reports no contrast.
    double againstWindow = 1;
    double within = 1;
};

template <class Button>
IndicatorInk inkOf(Button& button, QStyle::SubElement element, const QPalette& palette)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    // The rectangle is in widget coordinates, not image pixels.
    const QRect rect = button.style()->subElementRect(element, &option, &button);
    const QImage image = button.grab().toImage();
    // The grabbed image may be larger than the widget: at a pixel ratio of 2, a 100-wide button
    // gives a 200-pixel image, so the rectangle is scaled by 2.
    const qreal scale = image.width() / static_cast<qreal>(button.width());
    const QColor window = palette.color(QPalette::Window);
    IndicatorInk ink;
    // Each starts at the opposite extreme, so the first pixel replaces both.
    QColor darkest = Qt::white;
    QColor lightest = Qt::black;
    // The bounds are inclusive because QRect's right and bottom are its last column and row.
    for (int y = static_cast<int>(rect.top() * scale); y <= static_cast<int>(rect.bottom() * scale); ++y) {
        for (int x = static_cast<int>(rect.left() * scale); x <= static_cast<int>(rect.right() * scale); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            ink.againstWindow = std::max(ink.againstWindow, contrast(pixel, window));
            if (pixel.lightness() < darkest.lightness())
                darkest = pixel;
            if (pixel.lightness() > lightest.lightness())
                lightest = pixel;
        }
    }
    // within compares only the darkest and lightest pixels by lightness, not every pair.
    ink.within = contrast(darkest, lightest);
    return ink;
}

TEST(IndicatorStyle, DrawnCheckBoxesAndRadioButtonsStandOutInBothPalettes)
{
    for (PaletteMode mode : {PaletteMode::light, PaletteMode::dark}) {
        SCOPED_TRACE(nameOf(mode));
        const QPalette palette = paletteFor(mode);
        for (bool checked : {false, true}) {
            SCOPED_TRACE(checked ? "checked" : "unchecked");
            QCheckBox box(QStringLiteral("line by line file processing:"));
            // The palette is set on the widget, not on the application.
            box.setPalette(palette);
            box.setChecked(checked);
            box.resize(box.sizeHint());
            const IndicatorInk boxInk = inkOf(box, QStyle::SE_CheckBoxIndicator, palette);
            EXPECT_GE(boxInk.againstWindow, 3.0);
            // Only a checked box has a mark to measure; the radio is checked only against the
            // window.
            if (checked) {
                EXPECT_GE(boxInk.within, 4.5) << "the check mark on its box";
            }

            QRadioButton radio(QStringLiteral("NightMode"));
            radio.setPalette(palette);
            radio.setChecked(checked);
            radio.resize(radio.sizeHint());
            EXPECT_GE(inkOf(radio, QStyle::SE_RadioButtonIndicator, palette).againstWindow, 3.0);
        }
    }
}

TEST(IndicatorStyle, Screens)
{
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    for (const char* text : {"mirror use relative source tail path", "Run Once and Stop"}) {
        auto* box = new QCheckBox(QString::fromUtf8(text));
        // Only the box whose text starts with Run is checked, so the screen shows both states.
        box->setChecked(std::string_view(text).starts_with("Run"));
        column->addWidget(box);
    }
    auto* partly = new QCheckBox(QStringLiteral("partly"));
    partly->setTristate(true);
    partly->setCheckState(Qt::PartiallyChecked);
    column->addWidget(partly);
    auto* disabled = new QCheckBox(QStringLiteral("disabled"));
    disabled->setChecked(true);
    disabled->setEnabled(false);
    column->addWidget(disabled);
    for (const char* text : {"AUTO", "LightMode", "NightMode"}) {
        auto* radio = new QRadioButton(QString::fromUtf8(text));
        radio->setChecked(std::string_view(text) == "NightMode");
        column->addWidget(radio);
    }
    // The screen shows unchecked, checked, partly checked and disabled boxes, and radios with
    // NightMode chosen, at 320 by 240.
    testing::saveScreens(page, QStringLiteral("controls-indicators"), {320, 240});
}

}  // namespace
}  // namespace qv
