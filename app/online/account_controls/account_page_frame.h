// The frame of an account page: a title bar (a back button while there is a page to go back to, the
// title, and where the page has them the "Home page" button and its menu) over the page's body,
// which sits in a centred column.
#pragma once

#include "online/page_host/context/app_services.h"
#include "core/controls/menu_button.h"

#include <QWidget>

#include <functional>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace qv {

class AccountPageFrame final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kColumnWidth = 480;

    // The back button shows while the router has a page to go back to.
    AccountPageFrame(const AppContext& context, const QString& title, QWidget* parent = nullptr);

    // Adds the "Home page" button, which goes to "/home".
    void addHomeButton();
    // Adds the menu button with `items`, labelled by the navigation labels of the page's language.
    MenuButton& addMenu(const std::vector<MenuTool>& items, MenuButton::Selected selected);
    MenuButton* menu() const { return m_menu; }

    // The body in the centred column of kColumnWidth (or `width`), taken as the frame's own.
    void setBody(QWidget* body, int width = kColumnWidth);

protected:
    void showEvent(QShowEvent* event) override;

private:
    const AppContext& m_context;
    QToolButton* m_back;
    QLabel* m_title;
    QWidget* m_bar;
    MenuButton* m_menu = nullptr;
    QVBoxLayout* m_column;
};

// A frame with `title` that fills the whole of `page`: every account and registration page is one.
AccountPageFrame* fillWithFrame(QWidget& page, const AppContext& context, const QString& title);

}  // namespace qv
