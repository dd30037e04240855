// Shows the page content and, while work runs, dims it with a black layer at half opacity and a
// white spinning progress ring in the middle. The layer fades in over 300 ms when loading turns on
// and fades out over 300 ms when it turns off; it goes away only when the fade-out has finished.
#pragma once

#include "core/base/clock.h"
#include "core/controls/fade_animation.h"

#include <QWidget>

#include <memory>

namespace qv {

class BusyOverlay final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kFade{300};

    // Takes `child` (the page content) as its own.
    BusyOverlay(QWidget* child, bool loading, Clock& clock, TimerFactory& timers, QWidget* parent = nullptr);
    ~BusyOverlay() override;

    // The page's new loading flag; an unchanged flag does nothing.
    void setLoading(bool loading);
    bool loading() const { return m_loading; }

    // Whether the dimming layer shows, and how far it has faded in (0.0 to 1.0).
    bool layerVisible() const;
    double opacity() const { return m_fade.value(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Layer;
    void onStatus(FadeAnimation::Status status);

    QWidget* m_child;
    Layer* m_layer;
    bool m_loading;
    FadeAnimation m_fade;
};

}  // namespace qv
