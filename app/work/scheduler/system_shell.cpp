// The system shell: /bin/sh -c on Linux, cmd.exe /c on Windows.
#include "work/scheduler/system_shell.h"

namespace qv {

#ifdef _WIN32

// cmd.exe takes the rest of its command line after /c as the command. QProcess quotes each word by
// the C runtime's rules, which cmd.exe passes on to the program unchanged; /d skips the AutoRun
// commands of the registry.
ProgramRequest systemShellRequest(const std::string& program, const std::vector<std::string>& arguments)
{
    const QString comSpec = qEnvironmentVariable("ComSpec");
    ProgramRequest request;
    request.program = comSpec.isEmpty() ? QStringLiteral("cmd.exe") : comSpec;
    request.arguments << QStringLiteral("/d") << QStringLiteral("/c") << QString::fromStdString(program);
    for (const std::string& argument : arguments)
        request.arguments << QString::fromStdString(argument);
    return request;
}

#else

namespace {

// 'word', with each ' written as '\''.
std::string shellQuoted(const std::string& word)
{
    std::string quoted = "'";
    for (const char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

}  // namespace

ProgramRequest systemShellRequest(const std::string& program, const std::vector<std::string>& arguments)
{
    std::string command = shellQuoted(program);
    for (const std::string& argument : arguments)
        command += ' ' + shellQuoted(argument);
    ProgramRequest request;
    request.program = QStringLiteral("/bin/sh");
    request.arguments << QStringLiteral("-c") << QString::fromStdString(command);
    return request;
}

#endif

}  // namespace qv
