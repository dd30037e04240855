#include "core/controls/busy_overlay.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace qv {

namespace {

constexpr std::chrono::milliseconds kSpinFrame{50};
constexpr int kRingSize = 36;
constexpr int kRingPen = 4;
constexpr int kFillBand = 64;
constexpr qint64 kTurnMs = 1000;

}  // namespace

// The dimming layer over the whole content; it takes the clicks meant for the content while shown.
class BusyOverlay::Layer final : public QWidget {
public:
    Layer(BusyOverlay& overlay, Clock& clock, TimerFactory& timers)
        : QWidget(&overlay), m_overlay(overlay), m_clock(clock), m_spin(timers.createTimer())
    {
        // A frame moves the ring only: the content under the layer is painted again where the ring
        // is, not all over (a console of many lines beneath would be laid out 20 times a second).
        m_spin->setCallback([this] { update(ringArea()); });
        hide();
    }
    ~Layer() override { m_spin->stop(); }

    void setShown(bool shown)
    {
        setVisible(shown);
        if (shown) {
            raise();
            m_spin->start(kSpinFrame, true);
        } else {
            m_spin->stop();
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(m_overlay.opacity());
        // In bands lower than the raster engine's parallel fills: a translucent fill of 96 rows or
        // more is cut into parts for Qt's shared thread pool and the UI thread waits until every part
        // has had a core, which on a loaded machine stalls each repaint under the layer.
        const QRect area = event->rect();
        for (int top = area.top(); top <= area.bottom(); top += kFillBand)
            painter.fillRect(QRect(area.left(), top, area.width(), std::min(kFillBand, area.bottom() + 1 - top)),
                             QColor(0, 0, 0, 128));
        QPen pen(Qt::white, kRingPen);
        pen.setCapStyle(Qt::RoundCap);
        painter.setPen(pen);
        const qint64 turn = m_clock.now().toMSecsSinceEpoch() % kTurnMs;
        const int start = static_cast<int>(-turn * 360 * 16 / kTurnMs);
        painter.drawArc(ring(), start, 270 * 16);
    }

private:
    QRect ring() const { return {rect().center() - QPoint(kRingSize / 2, kRingSize / 2), QSize(kRingSize, kRingSize)}; }
    // The ring with its round-capped, antialiased pen.
    QRect ringArea() const
    {
        const int reach = kRingPen / 2 + 2;
        return ring().adjusted(-reach, -reach, reach, reach);
    }

    BusyOverlay& m_overlay;
    Clock& m_clock;
    std::unique_ptr<Timer> m_spin;
};

BusyOverlay::BusyOverlay(QWidget* child, bool loading, Clock& clock, TimerFactory& timers, QWidget* parent)
    : QWidget(parent), m_child(child), m_layer(new Layer(*this, clock, timers)), m_loading(loading),
      m_fade(
          clock, timers, kFade, [this] { m_layer->update(); },
          [this](FadeAnimation::Status status) { onStatus(status); })
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_child);
    if (m_loading)
        m_fade.forward();
}

BusyOverlay::~BusyOverlay() = default;

void BusyOverlay::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    if (loading)
        m_fade.forward();
    else
        m_fade.reverse();
}

bool BusyOverlay::layerVisible() const
{
    return !m_layer->isHidden();
}

void BusyOverlay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_layer->setGeometry(rect());
}

void BusyOverlay::onStatus(FadeAnimation::Status status)
{
    if (status == FadeAnimation::Status::forward)
        m_layer->setShown(true);
    else if (status == FadeAnimation::Status::dismissed)
        m_layer->setShown(false);
}

}  // namespace qv
