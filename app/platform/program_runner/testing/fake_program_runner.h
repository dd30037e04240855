// A program runner for tests: records each request and answers it from the test's handler, from the
// event loop, as a real child would.
#pragma once

#include "platform/program_runner/program_runner.h"

#include <QObject>

#include <vector>

namespace qv {

class FakeProgramRunner final : public QObject, public ProgramRunner {
    Q_OBJECT
public:
    using Handler = std::function<ProgramResult(const ProgramRequest& request)>;

    // Without a handler every program ends with exit code 0 and no output.
    explicit FakeProgramRunner(Handler handler = {});

    void start(const ProgramRequest& request, ProgramFinished finished) override;

    const std::vector<ProgramRequest>& requests() const { return m_requests; }

private:
    Handler m_handler;
    std::vector<ProgramRequest> m_requests;
};

}  // namespace qv
