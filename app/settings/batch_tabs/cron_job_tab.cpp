/*
 * Builds the cronjob tab and writes each user change into the record's job section. The
 * constructor reads the action and period names from the record into m_action and m_time. It then
 * lays out the two dropdowns, the expression and log-path fields, the directory button and the
 * run-once box. Every change goes through storeJob, which changes only the job member of a record
 * copy and stores it under "job". Each handler runs inside guarded, so an exception from storing
 * goes to the uncaught sink under "CronJobTab" instead of leaving the slot.
 */
#include "settings/batch_tabs/cron_job_tab.h"

#include "core/base/uncaught.h"
#include "core/controls/enum_dropdown.h"
#include "core/controls/glyph_icon.h"
#include "core/controls/material_icons.h"
#include "settings/tab_toolkit/directory_chooser.h"
#include "settings/tab_toolkit/outlined_field.h"
#include "settings/tab_toolkit/tab_column.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kActionBoxWidth = 80;
constexpr int kTimeBoxWidth = 160;

// Copies the enum's values into a vector, so each dropdown lists every value in the order
// enumValues gives them.
template <class E>
std::vector<E> allValues()
{
    const auto values = qz::enumValues<E>();
    return {values.begin(), values.end()};
}

}  // namespace

CronJobTab::CronJobTab(const PrefsTabContext& context, QWidget* parent) : PrefsTab(context, parent)
{
    setObjectName(QStringLiteral("cronJobTab"));
    const qz::JobSection& job = record().job;
    // A name that enumFromName does not know falls back to run (and the period below to daily), so
    // each dropdown always starts on a valid value.
    m_action = qz::enumFromName<qz::JobAction>(job.action).value_or(qz::JobAction::run);
    m_time = qz::enumFromName<qz::JobTime>(job.time).value_or(qz::JobTime::daily);

    QVBoxLayout* column = makeTabColumn(*this);
    auto* choices = new QHBoxLayout;
    choices->setSpacing(10);
    // Picking a value calls chooseAction, which is where the store happens; building the dropdown
    // stores nothing.
    auto* actionBox = new EnumDropdown<qz::JobAction>(
        allValues<qz::JobAction>(), m_action, [this](qz::JobAction action) { chooseAction(action); }, this);
    actionBox->setObjectName(QStringLiteral("jobActionChoice"));
    actionBox->setFixedWidth(kActionBoxWidth);
    auto* timeBox = new EnumDropdown<qz::JobTime>(
        allValues<qz::JobTime>(), m_time, [this](qz::JobTime time) { chooseTime(time); }, this);
    timeBox->setObjectName(QStringLiteral("jobTimeChoice"));
    timeBox->setFixedWidth(kTimeBoxWidth);
    choices->addWidget(actionBox);
    choices->addWidget(timeBox);
    choices->addStretch(1);
    column->addLayout(choices);

    auto* expression =
        new OutlinedField(QStringLiteral("cron expression"), QStringLiteral("Enter your cron expression."));
    expression->setObjectName(QStringLiteral("expressionField"));
    m_expression = expression->edit();
    // setText emits no textEdited, so filling the field from the record stores nothing.
    m_expression->setText(QString::fromStdString(job.expression));
    column->addWidget(expression);

    auto* logPath = new OutlinedField(QStringLiteral("log path"), QStringLiteral("Enter your log path."));
    logPath->setObjectName(QStringLiteral("logPathField"));
    m_logPath = logPath->edit();
    m_logPath->setText(QString::fromStdString(job.logpath));
    m_chooseDirectory =
        logPath->addButton(false, QStringLiteral("chooseLogDirectory"), QStringLiteral("choose a directory"),
                           glyphIcon(materialIcon::folderOpen, QStyle::SP_DirOpenIcon));
    // On iOS the directory button is disabled; the path can still be typed.
    m_chooseDirectory->setEnabled(!isIos());
    column->addWidget(logPath);

    m_runOnce = new QCheckBox(QStringLiteral("Run Once and Stop"));
    m_runOnce->setObjectName(QStringLiteral("runOnceBox"));
    m_runOnce->setChecked(job.runonce);
    column->addWidget(m_runOnce);
    column->addStretch();

    // textEdited, not textChanged: a text the tab sets (a period's preset) is no edit.
    connect(m_expression, &QLineEdit::textEdited, this, [this](const QString& text) {
        // text is captured by reference, which holds because guarded and storeJob run
        // synchronously before the slot returns.
        guarded(QStringLiteral("CronJobTab"),
                [&] { storeJob([&](qz::JobSection& changed) { changed.expression = text.toStdString(); }); });
    });
    connect(m_logPath, &QLineEdit::textEdited, this, [this](const QString& text) {
        guarded(QStringLiteral("CronJobTab"),
                [&] { storeJob([&](qz::JobSection& changed) { changed.logpath = text.toStdString(); }); });
    });
    connect(m_chooseDirectory, &QToolButton::clicked, this,
            [this] { guarded(QStringLiteral("CronJobTab"), [this] { chooseLogDirectory(); }); });
    // clicked, not toggled: the box set from the record after a change is no toggle of the user's.
    connect(m_runOnce, &QCheckBox::clicked, this, [this](bool checked) {
        guarded(QStringLiteral("CronJobTab"),
                [&] { storeJob([&](qz::JobSection& changed) { changed.runonce = checked; }); });
    });
}

void CronJobTab::recordChanged()
{
    // Only the run-once box follows the record here; setChecked emits no clicked, so this sync
    // does not store again.
    m_runOnce->setChecked(record().job.runonce);
}

void CronJobTab::chooseAction(qz::JobAction action)
{
    // The choice is kept for currentAction, and its enumName is stored as the section's action;
    // the tests expect JobAction::delete_ to store as "delete".
    m_action = action;
    storeJob([&](qz::JobSection& changed) { changed.action = std::string(qz::enumName(action)); });
}

void CronJobTab::chooseTime(qz::JobTime time)
{
    m_time = time;
    // A preset's schedule goes into the field and into the section together, as reading the file
    // back would make it, so that the tab shown again shows the period and expression it stored.
    // The expression period has no preset: the field and the section keep what the user wrote.
    const bool preset = time != qz::JobTime::expression;
    // For a preset period this holds jobTimeExpression's schedule; for the expression period it
    // stays empty and is never written.
    const std::string expression(preset ? qz::jobTimeExpression(time) : std::string_view());
    storeJob([&](qz::JobSection& changed) {
        changed.time = std::string(qz::enumName(time));
        if (preset)
            changed.expression = expression;
    });
    // The field is set after the store with setText, which emits no textEdited, so the preset is
    // not stored a second time.
    if (preset)
        m_expression->setText(QString::fromStdString(expression));
}

void CronJobTab::chooseLogDirectory()
{
    // The chooser may answer later from the event loop, after the guard around the button click
    // has returned, so the callback carries its own guard.
    chooseDirectory(*this, app(), [this](const QString& path) {
        guarded(QStringLiteral("CronJobTab"), [&] {
            // setText here emits no textEdited, so the storeJob below is the only store for a
            // chosen path.
            m_logPath->setText(path);
            storeJob([&](qz::JobSection& changed) { changed.logpath = path.toStdString(); });
        });
    });
}

void CronJobTab::storeJob(const std::function<void(qz::JobSection&)>& change)
{
    // storeSection hands over a copy of the record; change edits only its job member, so every
    // other section keeps its current value.
    storeSection(QStringLiteral("job"), [&](qz::ConfigRecord& copy) { change(copy.job); });
}

}  // namespace qv
