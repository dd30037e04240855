/*
 * Runs the system "reg" program named by RegistryTools through the ProgramRunner and turns the raw
 * run into a RegResult for the callback. A query passes the key straight through. An import first
 * checks that the file exists and answers at once when it does not.
 */
#include "online/tool_install/reg_commands.h"

#include "platform/registry/registry_tools.h"

#include <QFileInfo>

namespace qv {
namespace {

void runReg(RegistryTools& registry, ProgramRunner& runner, const QStringList& arguments, RegDone done)
{
    runner.start({registry.regProgram(), arguments},
                 [done = std::move(done)](const ProgramResult& result) { done(regResultOf(result)); });
}

}  // namespace

RegResult regResultOf(const ProgramResult& result)
{
    // A run that never started has no exit code; the start error goes into standardError after ";
    // ".
    if (!result.started)
        return {false, 0, {}, QStringLiteral("; ") + result.startError};
    // ok needs both a normal exit and code 0, so a crash is a failure even when its code reads 0;
    // output is decoded in the local 8-bit encoding.
    return {!result.crashed && result.exitCode == 0, result.exitCode, QString::fromLocal8Bit(result.standardOutput),
            QString::fromLocal8Bit(result.standardError)};
}

void regQuery(RegistryTools& registry, ProgramRunner& runner, const QString& key, RegDone done)
{
    runReg(registry, runner, {QStringLiteral("query"), key}, std::move(done));
}

void regImport(RegistryTools& registry, ProgramRunner& runner, const QString& file, RegDone done)
{
    if (!QFileInfo(file).isFile()) {
        done({false, 0, {}, QStringLiteral("notfound file")});
        return;
    }
    runReg(registry, runner, {QStringLiteral("import"), file}, std::move(done));
}

}  // namespace qv
