// The title bar of the setting pages: a back arrow while the router has a page to go back to, the
// page's title, and the page's action buttons at the trailing edge.
#pragma once

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace qv {

class AppRouter;

class SettingTitleBar final : public QWidget {
    Q_OBJECT
public:
    // `router` is read when the bar shows, since the page is made before the router shows it.
    SettingTitleBar(const QString& title, std::function<AppRouter&()> router, QWidget* parent = nullptr);

    // Adds an icon button at the trailing edge, in the order added; `name` is its object name.
    QToolButton* addAction(const QString& name, char32_t codePoint, const QString& toolTip,
                           std::function<void()> onClicked);
    // Puts a widget of the page's own (a menu button) after the action buttons.
    void addTrailingWidget(QWidget* widget);

    QLabel* title() const { return m_title; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    std::function<AppRouter&()> m_router;
    QToolButton* m_back;
    QLabel* m_title;
    QHBoxLayout* m_row;
};

}  // namespace qv
