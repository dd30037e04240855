// The body of an account page, following its profile holder: a progress ring in the middle while
// the profile loads, the error's text in the middle when it failed, the page's own content once it
// is loaded, and "empty" for anything else (a loaded but empty profile, after the account closed).
#pragma once

#include "core/base/clock.h"
#include "online/person/person_state.h"

#include <QWidget>

#include <functional>

class QLabel;
class QStackedWidget;

namespace qv {

// A spinning ring, the indeterminate progress indicator.
class ProgressRing final : public QWidget {
    Q_OBJECT
public:
    ProgressRing(const Clock& clock, TimerFactory& timers, QWidget* parent = nullptr);
    ~ProgressRing() override;
    QSize sizeHint() const override { return {48, 48}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    const Clock& m_clock;
    std::unique_ptr<Timer> m_spin;
};

class PersonStateView final : public QWidget {
    Q_OBJECT
public:
    // Builds the page's content from a loaded profile, each time one is loaded.
    using BuildContent = std::function<void(const QJsonObject& profile)>;

    PersonStateView(QWidget* content, BuildContent build, const Clock& clock, TimerFactory& timers,
                    QWidget* parent = nullptr);

    void showState(const PersonState& state);
    // "loading", "failed", "loaded" or "empty": what shows now.
    QString showing() const;
    QString message() const;

private:
    BuildContent m_build;
    QStackedWidget* m_stack;
    ProgressRing* m_ring;
    QLabel* m_failed;
    QLabel* m_empty;
    QWidget* m_content;
};

}  // namespace qv
