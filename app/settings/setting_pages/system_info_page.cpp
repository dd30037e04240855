/*
 * Builds the system information page once, in its constructor, from the application configuration.
 * A title bar with a copy action sits over a scrolling column of name/value rows: package
 * information first, then Os and Udid, then device information, with dividers between the groups.
 * Row values go through infoValueText. The copy action instead writes systemInfoJson of the same
 * configuration to the platform clipboard and announces it through the application's messenger.
 */
#include "settings/setting_pages/system_info_page.h"

#include "core/app_config/app_config.h"
#include "core/controls/material_icons.h"
#include "core/controls/snack_bar.h"
#include "core/router/router_app.h"
#include "platform/clipboard/clipboard.h"
#include "platform/platform_services.h"
#include "settings/setting_pages/setting_title_bar.h"
#include "settings/setting_pages/system_info_json.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

namespace {

QFrame* divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setEnabled(false);
    return line;
}

}  // namespace

SystemInfoPage::SystemInfoPage(const AppContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("systemInfoPage"));
    auto* bar = new SettingTitleBar(QStringLiteral("System Info"),
                                    [&context]() -> AppRouter& { return context.app().router(); });
    // The copy action captures this; the bar ends up in the page's own layout and so is a child of
    // the page.
    bar->addAction(QStringLiteral("copyButton"), materialIcon::contentCopy, {}, [this] { copySystemInfo(); });

    const AppConfig& config = context.services.appConfig;
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("systemInfoRows"));
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(24, 0, 24, 16);
    rows->setSpacing(0);
    for (const InfoEntry& entry : config.packageInfo())
        addRow(*rows, entry.key, infoValueText(entry.value));
    rows->addWidget(divider());
    addRow(*rows, QStringLiteral("Os"), config.os());
    addRow(*rows, QStringLiteral("Udid"), config.deviceId());
    rows->addWidget(divider());
    for (const InfoEntry& entry : config.deviceInfo())
        addRow(*rows, entry.key, infoValueText(entry.value));
    // The stretch keeps the rows packed at the top when they are shorter than the visible area.
    rows->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("systemInfoScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Resizable, so the content takes the viewport's width and long values wrap instead of
    // scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);

    auto* layout = new QVBoxLayout(this);
    // No margins here, so the title bar spans the page's full width; the rows keep their own
    // margins of 24 at the sides.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(scroll, 1);
}

void SystemInfoPage::addRow(QVBoxLayout& rows, const QString& name, const QString& value)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("infoRow"));
    auto* lines = new QVBoxLayout(row);
    lines->setContentsMargins(0, 8, 0, 8);
    lines->setSpacing(2);
    auto* title = new QLabel(name);
    title->setObjectName(QStringLiteral("infoName"));
    auto* subtitle = new QLabel(value);
    subtitle->setObjectName(QStringLiteral("infoValue"));
    subtitle->setWordWrap(true);
    // A single value can be selected with the mouse, apart from the whole-page copy.
    subtitle->setTextInteractionFlags(Qt::TextSelectableByMouse);
    subtitle->setForegroundRole(QPalette::PlaceholderText);
    lines->addWidget(title);
    lines->addWidget(subtitle);
    rows.addWidget(row);
}

void SystemInfoPage::copySystemInfo()
{
    // Built anew on each copy from the configuration, not from the rows' label texts.
    const QString text = systemInfoJson(m_context.services.appConfig);
    m_context.services.platform.clipboard->setText(text);
    m_context.app().messenger().showSnackBar(QStringLiteral("Copied"));
}

}  // namespace qv
