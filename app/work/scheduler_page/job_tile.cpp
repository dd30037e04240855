/*
 * Builds one row of the scheduler page: the job's name in a larger font, the subtitle below it,
 * and a menu button on the right. The menu carries the job's URI as its extra, so a selection
 * tells the page which job it belongs to.
 */
#include "work/scheduler_page/job_tile.h"

#include "work/scheduler/cron_job.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace qv {

// For backup.yaml with action run and time daily, this gives "run backup\ndaily 0 0 * * *".
// completeBaseName drops only the last suffix, and the third line appears only once the job has a
// latest log.
QString jobTileSubtitle(const CronJob& job)
{
    const qz::JobSection& section = job.config().job;
    QString text = QString::fromStdString(section.action) + QLatin1Char(' ') +
                   QFileInfo(QUrl(job.uri()).path()).completeBaseName() + QLatin1Char('\n') +
                   QString::fromStdString(section.time) + QLatin1Char(' ') + QString::fromStdString(section.expression);
    if (!job.lastLogPath().isEmpty())
        text += QLatin1Char('\n') + QFileInfo(job.lastLogPath()).fileName();
    return text;
}

// alllogs is left out without the log menus.
std::vector<MenuTool> jobMenuItems(bool showLogMenus)
{
    if (showLogMenus)
        return {MenuTool::view, MenuTool::lastlog, MenuTool::alllogs, MenuTool::remove};
    return {MenuTool::view, MenuTool::lastlog, MenuTool::remove};
}

JobTile::JobTile(const CronJob& job, bool showLogMenus, MenuButton::Selected onSelected, QWidget* parent)
    : QFrame(parent), m_menu(new MenuButton(this))
{
    setObjectName(QStringLiteral("jobTile"));
    auto* title = new QLabel(QString::fromStdString(job.config().name));
    title->setObjectName(QStringLiteral("jobTileTitle"));
    QFont titleFont = title->font();
    // The title is 15% larger than the label's default font.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    title->setFont(titleFont);
    auto* subtitle = new QLabel(jobTileSubtitle(job));
    subtitle->setObjectName(QStringLiteral("jobTileSubtitle"));
    subtitle->setForegroundRole(QPalette::PlaceholderText);
    // The subtitle can be selected, so the user can copy the expression or the log file name.
    subtitle->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(subtitle);

    m_menu->setObjectName(QStringLiteral("jobMenu"));
    m_menu->setItems(jobMenuItems(showLogMenus));
    // The extra is the URI, which the page uses as the job's name in the registry.
    m_menu->setExtra(job.uri());
    m_menu->setOnSelected(std::move(onSelected));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 8, 8);
    row->addLayout(texts, 1);
    row->addWidget(m_menu, 0, Qt::AlignVCenter);
}

}  // namespace qv
