// Runs programs through QProcess: the implementation for Linux and Windows.
#pragma once

#include "platform/program_runner/program_runner.h"

#include <QObject>

namespace qv {

class ProcessProgramRunner final : public QObject, public ProgramRunner {
    Q_OBJECT
public:
    explicit ProcessProgramRunner(QObject* parent = nullptr);
    ~ProcessProgramRunner() override;

    void start(const ProgramRequest& request, ProgramFinished finished) override;
};

}  // namespace qv
