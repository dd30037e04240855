// The main of every desktop test program: a QApplication on the offscreen platform (unless the
// environment names another), the Fusion style with the light palette, then GoogleTest.
#include "core/style/palettes.h"

#include <QApplication>

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qv::applyPalette(app, qv::PaletteMode::light);
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
