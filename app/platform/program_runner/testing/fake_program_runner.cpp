// The test double of the program runner.
#include "platform/program_runner/testing/fake_program_runner.h"

#include "core/base/uncaught.h"

#include <QTimer>

namespace qv {

FakeProgramRunner::FakeProgramRunner(Handler handler) : m_handler(std::move(handler)) {}

void FakeProgramRunner::start(const ProgramRequest& request, ProgramFinished finished)
{
    m_requests.push_back(request);
    ProgramResult result;
    // Without a handler only started is set, so the result ends with exit code 0 and empty output.
    if (m_handler) {
        result = m_handler(request);
    } else {
        result.started = true;
    }
    // The zero timer answers from the event loop, never inside start(); with this as context, a
    // runner deleted first drops the answer.
    QTimer::singleShot(0, this, [result, finished = std::move(finished)] {
        guarded("fake program runner", [&] { finished(result); });
    });
}

}  // namespace qv
