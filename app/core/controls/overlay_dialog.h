// A dialog drawn inside the window, over the pages: a panel centred on its host. A modal one dims
// the host with a barrier that takes every tap and keeps the keyboard in the panel; a tap on the
// barrier or Escape dismisses it. A modeless one leaves the pages behind usable.
#pragma once

#include <QFrame>
#include <QPointer>

namespace qv {

class OverlayDialog : public QFrame {
    Q_OBJECT
public:
    enum class Mode { modal, modeless };

    // Shows over `host` (the router's application object, or any widget that covers the pages).
    OverlayDialog(QWidget& host, Mode mode);
    ~OverlayDialog() override;

    Mode mode() const { return m_mode; }
    // The dimming layer of a modal dialog; null for a modeless one.
    QWidget* barrier() const;
    // Shares of the host's size the panel takes (0 for its own size hint); each at most the host's.
    void setSizeShare(double width, double height);
    // Takes the dialog away; `dismissed` tells a tap outside or Escape from a button of its own.
    void finish(bool dismissed);

Q_SIGNALS:
    // Emitted once, when the dialog goes, before it is deleted.
    void finished(bool dismissed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class Barrier;
    void place();
    bool insidePanel(const QObject* object) const;

    QWidget& m_host;
    Mode m_mode;
    QPointer<QWidget> m_barrier;  // as a plain widget: it may be read while it is being destroyed
    double m_widthShare = 0;
    double m_heightShare = 0;
    bool m_finished = false;
};

}  // namespace qv
