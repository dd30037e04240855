/*
 * Builds the light and the dark palette from a fixed list of colours for each, and installs one
 * with IndicatorStyle on the application. makePalette sets the same roles for both, so the two
 * palettes differ only in their colours.
 */
#include "core/style/palettes.h"

#include "core/style/indicator_style.h"

#include <QApplication>

namespace qv {

namespace {

// The brace lists below fill these fields in declaration order, so the argument order in
// lightPalette and darkPalette must follow it.
struct Colours {
    QColor window, windowText, base, alternateBase, text, button, buttonText, highlight, highlightedText, link,
        placeholder, disabledText, toolTipBase;
};

QPalette makePalette(const Colours& c)
{
    QPalette p;
    p.setColor(QPalette::Window, c.window);
    p.setColor(QPalette::WindowText, c.windowText);
    p.setColor(QPalette::Base, c.base);
    p.setColor(QPalette::AlternateBase, c.alternateBase);
    p.setColor(QPalette::Text, c.text);
    p.setColor(QPalette::Button, c.button);
    p.setColor(QPalette::ButtonText, c.buttonText);
    // BrightText is red in both palettes and takes no colour from the list.
    p.setColor(QPalette::BrightText, Qt::red);
    p.setColor(QPalette::Highlight, c.highlight);
    p.setColor(QPalette::HighlightedText, c.highlightedText);
    p.setColor(QPalette::Link, c.link);
    p.setColor(QPalette::PlaceholderText, c.placeholder);
    p.setColor(QPalette::ToolTipBase, c.toolTipBase);
    // Tool tip text reuses the text colour.
    p.setColor(QPalette::ToolTipText, c.text);
    // setColor without a group sets every group, so only these three roles differ when disabled.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c.disabledText);
    return p;
}

}  // namespace

QPalette lightPalette()
{
    return makePalette({QColor(0xf5, 0xf5, 0xf5), QColor(0x1c, 0x1b, 0x1f), Qt::white, QColor(0xee, 0xee, 0xee),
                        QColor(0x1c, 0x1b, 0x1f), QColor(0xe8, 0xe8, 0xe8), QColor(0x1c, 0x1b, 0x1f),
                        QColor(0x19, 0x76, 0xd2), Qt::white, QColor(0x15, 0x65, 0xc0), QColor(0x79, 0x74, 0x7e),
                        QColor(0x9e, 0x9e, 0x9e), QColor(0xff, 0xff, 0xe1)});
}

QPalette darkPalette()
{
    return makePalette({QColor(0x30, 0x30, 0x30), QColor(0xe6, 0xe1, 0xe5), QColor(0x21, 0x21, 0x21),
                        QColor(0x2a, 0x2a, 0x2a), QColor(0xe6, 0xe1, 0xe5), QColor(0x42, 0x42, 0x42),
                        QColor(0xe6, 0xe1, 0xe5), QColor(0x42, 0xa5, 0xf5), QColor(0x10, 0x10, 0x10),
                        QColor(0x90, 0xca, 0xf9), QColor(0x93, 0x8f, 0x99), QColor(0x75, 0x75, 0x75),
                        QColor(0x42, 0x42, 0x42)});
}

QPalette paletteFor(PaletteMode mode)
{
    // Every mode other than dark gives the light palette.
    return mode == PaletteMode::dark ? darkPalette() : lightPalette();
}

void applyPalette(QApplication& app, PaletteMode mode)
{
    // A new IndicatorStyle is created on every call, and QApplication takes ownership of it.
    QApplication::setStyle(new IndicatorStyle);
    app.setPalette(paletteFor(mode));
}

}  // namespace qv
