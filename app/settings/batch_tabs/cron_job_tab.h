// The cronjob tab of the Prefs page: the job section that makes a configuration a job file (the job
// action, the period, the cron expression, the log directory and the run-once flag), stored whole
// under "job" at every change.
#pragma once

#include "settings/prefs_tab/prefs_tab.h"

#include "engine/results/enums.h"

#include <functional>

class QCheckBox;
class QToolButton;

namespace qv {

class OutlinedTextField;

class CronJobTab final : public PrefsTab {
    Q_OBJECT
public:
    explicit CronJobTab(const PrefsTabContext& context, QWidget* parent = nullptr);

    // The check box follows the record's runonce.
    void recordChanged() override;

    qz::JobAction currentAction() const { return m_action; }
    qz::JobTime currentTime() const { return m_time; }

private:
    void chooseAction(qz::JobAction action);
    void chooseTime(qz::JobTime time);
    void chooseLogDirectory();
    // Stores the record's job section with one value changed by `change`.
    void storeJob(const std::function<void(qz::JobSection&)>& change);

    qz::JobAction m_action = qz::JobAction::run;
    qz::JobTime m_time = qz::JobTime::daily;
    OutlinedTextField* m_expression;
    OutlinedTextField* m_logPath;
    QToolButton* m_chooseDirectory;
    QCheckBox* m_runOnce;
};

}  // namespace qv
