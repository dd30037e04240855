/*
 * Decodes the process's argument bytes into Qt strings as strict UTF-8, so one undecodable
 * argument becomes an empty string at its own place.
 */
#include "command_line.h"

#include <QStringDecoder>

#ifdef _WIN32
#include "win32/command_line_win.h"
#endif

namespace qv {

QString strictUtf8(std::string_view bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The decoder reports bad sequences only through hasError after the call, so any invalid byte
    // drops the whole argument instead of leaving a partly decoded text.
    return decoder.hasError() ? QString() : text;
}

QStringList programArguments(int argc, char** argv)
{
    QStringList args;
#ifdef _WIN32
    (void)argc;
    (void)argv;
    for (const std::string& arg : commandLineArgumentsUtf8())
        args << QString::fromStdString(arg);
#else
    // Starting at 1 skips the program name.
    for (int i = 1; i < argc; ++i)
        args << strictUtf8(argv[i]);
#endif
    return args;
}

}  // namespace qv
