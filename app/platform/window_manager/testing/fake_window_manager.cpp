/*
 * Records each changing call by name in calls, with sizes as "WxH" and colors as "#AARRGGBB", and
 * mirrors its effect in the public fields that the header's getters read. whenReadyToShow only
 * queues its callback; the test decides when becomeReady runs the queue. center and focus are only
 * recorded, because no position or focus is modelled.
 */
#include "platform/window_manager/testing/fake_window_manager.h"

namespace qv {

namespace {

QString sizeText(QSize size)
{
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

}  // namespace

void FakeWindowManager::becomeReady()
{
    std::vector<std::function<void()>> ready;
    // Swapping empties pendingReady before any callback runs, so a callback that queues again
    // waits for the next becomeReady and does not disturb this loop.
    ready.swap(pendingReady);
    for (auto& callback : ready)
        callback();
}

void FakeWindowManager::whenReadyToShow(std::function<void()> ready)
{
    calls << QStringLiteral("whenReadyToShow");
    pendingReady.push_back(std::move(ready));
}

void FakeWindowManager::setContent(std::unique_ptr<QWidget> widget)
{
    calls << QStringLiteral("setContent");
    content = std::move(widget);
    // Content makes the fake visible and null content never hides it, as in the real manager.
    visible = visible || content != nullptr;
}

void FakeWindowManager::setFullScreen(bool on)
{
    calls << QStringLiteral("setFullScreen %1").arg(on ? "true" : "false");
    fullScreen = on;
}

void FakeWindowManager::unmaximize()
{
    calls << QStringLiteral("unmaximize");
    maximized = false;
}

void FakeWindowManager::restore()
{
    calls << QStringLiteral("restore");
    minimized = false;
}

void FakeWindowManager::setSize(QSize size)
{
    calls << QStringLiteral("setSize ") + sizeText(size);
    windowSize = size;
}

void FakeWindowManager::center()
{
    calls << QStringLiteral("center");
}

void FakeWindowManager::setMinimumSize(QSize size)
{
    calls << QStringLiteral("setMinimumSize ") + sizeText(size);
    minimumSize = size;
}

void FakeWindowManager::setMaximumSize(QSize size)
{
    calls << QStringLiteral("setMaximumSize ") + sizeText(size);
    maximumSize = size;
}

void FakeWindowManager::setBackgroundColor(QColor color)
{
    // QColor(32, 32, 32) is recorded as "setBackgroundColor #ff202020".
    calls << QStringLiteral("setBackgroundColor ") + color.name(QColor::HexArgb);
    background = color;
}

void FakeWindowManager::setTitle(const QString& title)
{
    calls << QStringLiteral("setTitle ") + title;
    windowTitle = title;
}

void FakeWindowManager::show()
{
    calls << QStringLiteral("show");
    visible = true;
}

void FakeWindowManager::focus()
{
    calls << QStringLiteral("focus");
}

}  // namespace qv
