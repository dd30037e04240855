// The system shell: /bin/sh -c on Linux, cmd.exe /c on Windows.
#include "work/scheduler/system_shell.h"

#include "engine/vars/expand_variables.h"

namespace qv {

#ifdef _WIN32

namespace {

// "word" for cmd.exe: inside quotes it reads & | < > ( ) ^ as text, and a doubled quote keeps the
// quoting on while the program's C runtime reads it as one quote. A % still expands variables there.
QString cmdQuoted(const std::string& word)
{
    QString quoted = QString::fromStdString(word);
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The program's name: quoted only when it needs it, since cmd.exe finds its built-in commands (echo,
// dir) only by their bare names.
QString cmdProgram(const std::string& program)
{
    const bool plain = !program.empty() && program.find_first_of(" \t&|<>()^\"%;,=") == std::string::npos;
    return plain ? QString::fromStdString(program) : cmdQuoted(program);
}

}  // namespace

// cmd.exe /d /s /c "<words>": /s takes the text between the first and the last quote as the command,
// /d skips the AutoRun commands of the registry.
ProgramRequest systemShellRequest(const std::string& program, const std::vector<std::string>& arguments)
{
    QString command = cmdProgram(program);
    for (const std::string& argument : arguments)
        command += QLatin1Char(' ') + cmdQuoted(argument);
    const QString comSpec = qEnvironmentVariable("ComSpec");
    ProgramRequest request;
    request.program = comSpec.isEmpty() ? QStringLiteral("cmd.exe") : comSpec;
    request.windowsCommandLine = QStringLiteral("/d /s /c \"") + command + QLatin1Char('"');
    return request;
}

#else

ProgramRequest systemShellRequest(const std::string& program, const std::vector<std::string>& arguments)
{
    std::string command = qz::shellQuoted(program);
    for (const std::string& argument : arguments)
        command += ' ' + qz::shellQuoted(argument);
    ProgramRequest request;
    request.program = QStringLiteral("/bin/sh");
    request.arguments << QStringLiteral("-c") << QString::fromStdString(command);
    return request;
}

#endif

}  // namespace qv
