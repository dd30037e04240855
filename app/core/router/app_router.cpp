/*
 * Keeps a stack of entries, each a location, its page and an optional result callback, mirrored
 * onto a QStackedWidget. Every navigation first builds its entry through makeEntry, which follows
 * the redirect up to a limit. It then picks a factory page, the not-built page or the error page.
 * Removed pages pass through retire, which takes them off the stack and defers deletion, and the
 * destructor deletes any still waiting. show() raises the top page, logs the change and emits
 * locationChanged.
 */
#include "core/router/app_router.h"

#include "core/logger/app_logger.h"
#include "core/router/location.h"
#include "core/router/not_built_page.h"
#include "core/router/pop_veto.h"
#include "core/router/router_error_page.h"

#include <QStackedWidget>

namespace qv {

AppRouter::AppRouter(QStackedWidget& stack, AppLogger& logger, Redirect redirect, QMap<QString, PageFactory> factories,
                     QObject* parent)
    : QObject(parent), m_stack(stack), m_logger(logger), m_redirect(std::move(redirect)),
      m_factories(std::move(factories))
{
}

AppRouter::~AppRouter()
{
    // The pages go with the router, those still waiting for the event loop too: none outlives the
    // services it was made with.
    clear();
    for (const QPointer<QWidget>& page : m_retired)
        delete page.data();
}

QString AppRouter::redirected(const QString& location, bool& tooMany) const
{
    tooMany = false;
    QString current = location;
    // With no redirect function the loop never runs and the location comes back unchanged. A
    // redirect that answers none or the same location ends the chain.
    for (int hops = 0; m_redirect; ++hops) {
        const std::optional<QString> next = m_redirect(current);
        if (!next || *next == current)
            return current;
        // The limit is checked before a hop is taken, so at most kRedirectLimit hops are followed.
        // With 5, a sixth different target sets tooMany and the fifth target is returned.
        if (hops == kRedirectLimit) {
            tooMany = true;
            return current;
        }
        current = *next;
    }
    return current;
}

QWidget* AppRouter::makePage(const QString& location)
{
    const std::optional<RouteMatch> match = matchLocation(location);
    // A location that no route matches gets the error page, which shows the location that was
    // asked for.
    if (!match)
        return new RouterErrorPage(location);
    const auto factory = m_factories.constFind(match->route->path);
    // A factory that is registered but empty counts as missing, so the not-built page is used.
    if (factory != m_factories.cend() && *factory)
        return (*factory)(*match);
    return new NotBuiltPage(*match->route);
}

AppRouter::Entry AppRouter::makeEntry(const QString& location, ResultCallback onResult)
{
    bool tooMany = false;
    const QString target = redirected(location, tooMany);
    // After too many redirects the entry keeps the last target reached as its location. It shows
    // the error page for the original location, and the error is logged.
    if (tooMany) {
        m_logger.error(QStringLiteral("router, too many redirects from ") + location);
        return {target, new RouterErrorPage(location), std::move(onResult)};
    }
    return {target, makePage(target), std::move(onResult)};
}

void AppRouter::retire(Entry& entry)
{
    if (!entry.page)
        return;
    m_stack.removeWidget(entry.page);
    // A route change often starts in a handler of the page it replaces (a button, a link of its
    // text), which goes on using itself after the call returns; the event loop deletes the page.
    entry.page->deleteLater();
    // Pointers to pages the event loop has already deleted are dropped first, so m_retired holds
    // only pages still pending.
    std::erase_if(m_retired, [](const QPointer<QWidget>& page) { return page.isNull(); });
    m_retired.push_back(entry.page);
}

void AppRouter::clear()
{
    for (Entry& entry : m_entries)
        retire(entry);
    m_entries.clear();
}

void AppRouter::append(Entry entry)
{
    // The entry holds the page only through a QPointer, which turns null if the page is deleted
    // elsewhere.
    m_stack.addWidget(entry.page);
    m_entries.push_back(std::move(entry));
}

void AppRouter::show(const char* change)
{
    if (m_entries.empty())
        return;
    m_stack.setCurrentWidget(m_entries.back().page);
    const QString location = m_entries.back().location;
    m_logger.log(LogLevel::info, LogKind::route, QString::fromLatin1(change) + QStringLiteral(": ") + location);
    Q_EMIT locationChanged(location);
}

void AppRouter::go(const QString& location)
{
    // The leaf is made before clear(), and clear only defers deletion, so the page that called
    // go() survives until the event loop runs.
    Entry leaf = makeEntry(location, {});
    clear();
    const std::optional<RouteMatch> match = matchLocation(leaf.location);
    // A route with a parent gets its group's page underneath, so popping the child returns to the
    // group.
    if (match && !match->route->parent.isEmpty())
        append({match->route->parent, makePage(match->route->parent), {}});
    append(std::move(leaf));
    show("go");
}

void AppRouter::push(const QString& location, ResultCallback onResult)
{
    append(makeEntry(location, std::move(onResult)));
    show("push");
}

void AppRouter::replaceNamed(const QString& name, const QMap<QString, QString>& query)
{
    // The new entry is made before the top is removed; with an empty stack it simply becomes the
    // first entry.
    Entry entry = makeEntry(namedLocation(name, query), {});
    if (!m_entries.empty()) {
        Entry old = std::move(m_entries.back());
        m_entries.pop_back();
        retire(old);
    }
    append(std::move(entry));
    show("replace");
}

void AppRouter::pushPage(QWidget* page, ResultCallback onResult)
{
    // The entry takes the current location, so locationChanged reports the same location as
    // before.
    append({currentLocation(), page, std::move(onResult)});
    show("push page");
}

bool AppRouter::pop(std::optional<QVariant> result)
{
    if (!canPop())
        return false;
    // Only a top page that is a PopVeto is asked; any other page goes at once.
    if (auto* veto = dynamic_cast<PopVeto*>(m_entries.back().page.data()); veto && !veto->allowPop())
        return false;
    popConfirmed(std::move(result));
    return true;
}

void AppRouter::popConfirmed(std::optional<QVariant> result)
{
    if (!canPop())
        return;
    Entry top = std::move(m_entries.back());
    m_entries.pop_back();
    retire(top);
    bool tooMany = false;
    // canPop required at least two entries, so one remains below after the pop.
    const QString below = m_entries.back().location;
    // If the redirect now sends the page below elsewhere, or loops too long, go() rebuilds the
    // whole stack from it. Otherwise the page below is just shown.
    if (redirected(below, tooMany) != below || tooMany)
        go(below);
    else
        show("pop");
    // The callback runs after the new top is shown, with the popped page already retired but not
    // yet deleted.
    if (top.onResult)
        top.onResult(result);
}

void AppRouter::goNamed(const QString& name, const QMap<QString, QString>& query)
{
    go(namedLocation(name, query));
}

QString AppRouter::namedLocation(const QString& name, const QMap<QString, QString>& query) const
{
    const RouteSpec* route = findRouteByName(name);
    // An unknown name lands on the error page like an unknown path.
    return buildLocation(route ? route->path : name, query);
}

QString AppRouter::currentLocation() const
{
    // With an empty stack the location is empty and the page is null.
    return m_entries.empty() ? QString() : m_entries.back().location;
}

QWidget* AppRouter::currentPage() const
{
    return m_entries.empty() ? nullptr : m_entries.back().page.data();
}

}  // namespace qv
