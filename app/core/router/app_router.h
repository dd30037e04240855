// Our router over a stacked widget: locations with query parameters, groups whose child stacks over
// the group's page, go/push/pop/replace, a pop that the top page may refuse (PopVeto), a redirect
// checked on every navigation (pops included), an error page for unknown locations, and every change
// written to the log.
#pragma once

#include "core/router/route_match.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QStackedWidget;
class QWidget;

namespace qv {

class AppLogger;

class AppRouter final : public QObject {
    Q_OBJECT
public:
    static constexpr int kRedirectLimit = 5;

    // Makes the page of a matched route; the router owns the widget.
    using PageFactory = std::function<QWidget*(const RouteMatch&)>;
    // The location to go to instead of `location`, or none.
    using Redirect = std::function<std::optional<QString>(const QString& location)>;
    // Receives the popped page's result; none when the page went without one.
    using ResultCallback = std::function<void(const std::optional<QVariant>&)>;

    // `stack` and `logger` outlive the router. Routes without a factory show the not-built page.
    AppRouter(QStackedWidget& stack, AppLogger& logger, Redirect redirect, QMap<QString, PageFactory> factories,
              QObject* parent = nullptr);
    ~AppRouter() override;

    // Replaces the whole stack with the location's pages (a group child over its group's page).
    void go(const QString& location);
    void goNamed(const QString& name, const QMap<QString, QString>& query = {});
    // Puts the location's page on top; `onResult` gets what pop() hands back.
    void push(const QString& location, ResultCallback onResult = {});
    // Puts a page that has no route of its own on top (an editor opened with the opener's data); the
    // router owns it, and it keeps the location of the page it was opened from.
    void pushPage(QWidget* page, ResultCallback onResult = {});
    // Replaces the top page, so going back does not return to it.
    void replaceNamed(const QString& name, const QMap<QString, QString>& query = {});
    bool canPop() const { return m_entries.size() > 1; }
    // Takes the top page away unless it is the last one or, being a PopVeto, refuses; returns whether
    // it went. The page below is checked against the redirect again.
    bool pop(std::optional<QVariant> result = std::nullopt);
    // As pop(), without asking the page: for a page that has asked the user itself.
    void popConfirmed(std::optional<QVariant> result = std::nullopt);

    QString currentLocation() const;
    QWidget* currentPage() const;
    int depth() const { return static_cast<int>(m_entries.size()); }

Q_SIGNALS:
    void locationChanged(const QString& location);

private:
    struct Entry {
        QString location;
        QPointer<QWidget> page;
        ResultCallback onResult;
    };

    QString redirected(const QString& location, bool& tooMany) const;
    Entry makeEntry(const QString& location, ResultCallback onResult);
    QWidget* makePage(const QString& location);
    // Takes the entry's page off the stack and deletes it once the event loop is back.
    void retire(Entry& entry);
    void clear();
    void append(Entry entry);
    void show(const char* change);
    QString namedLocation(const QString& name, const QMap<QString, QString>& query) const;

    QStackedWidget& m_stack;
    AppLogger& m_logger;
    Redirect m_redirect;
    QMap<QString, PageFactory> m_factories;
    std::vector<Entry> m_entries;
    std::vector<QPointer<QWidget>> m_retired;  // taken off the stack, deleted by the event loop
};

}  // namespace qv
