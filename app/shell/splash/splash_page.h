// The splash page: the application icon on grey, fading in over 2 s from 200 ms after the page is
// first shown; 4 s after that it replaces itself with the home page, or with the agreement page
// until the user has accepted it. On the first start it stores the locale the application resolved.
#pragma once

#include "online/page_host/context/app_services.h"
#include "core/controls/fade_animation.h"

#include <QPixmap>
#include <QWidget>

#include <chrono>
#include <memory>
#include <optional>

namespace qv {

class IconView;
class PreferenceStore;
class Timer;

// The preference "eula"; none when it was never stored.
std::optional<bool> readEulaAccepted(PreferenceStore& prefs);

class SplashPage final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kFadeDelay{200};
    static constexpr std::chrono::milliseconds kFadeDuration{2000};
    static constexpr std::chrono::milliseconds kLeaveAfter{4000};

    // `onSplashInit` runs when the page is first shown (the root runs its set-up once per process).
    SplashPage(const AppContext& context, std::function<void()> onSplashInit, QWidget* parent = nullptr);
    ~SplashPage() override;

    double iconOpacity() const { return m_fade.value(); }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void onSplashEnd();

    const AppContext& m_context;
    std::function<void()> m_onSplashInit;
    FadeAnimation m_fade;
    std::unique_ptr<Timer> m_fadeDelay;
    std::unique_ptr<Timer> m_leave;
    bool m_started = false;
    QPixmap m_icon;
};

}  // namespace qv
