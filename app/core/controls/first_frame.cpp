/*
 * Parents a watcher to the page and filters the page's events. The first paint event removes the
 * filter and queues the work. The work runs once from the event loop, and the watcher then deletes
 * itself. Because the page owns the watcher, a page that is destroyed first takes the watcher with
 * it, and the queued call is dropped.
 */
#include "core/controls/first_frame.h"

#include "core/base/uncaught.h"

#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

namespace qv {

namespace {

class FirstFrameWatcher final : public QObject {
public:
    FirstFrameWatcher(QWidget& page, std::function<void()> work) : QObject(&page), m_work(std::move(work))
    {
        page.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // After the paint has finished, not inside it.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    guarded(QStringLiteral("first frame"), m_work);
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        // Returning false lets the page's own painting go ahead.
        return false;
    }

private:
    std::function<void()> m_work;
};

}  // namespace

void runAfterFirstFrame(QWidget& page, std::function<void()> work)
{
    new FirstFrameWatcher(page, std::move(work));
}

}  // namespace qv
