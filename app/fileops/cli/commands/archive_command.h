// qz archive: packs the files of a source into one archive file of the chosen type.
#pragma once

#include "cli/commands/command.h"

namespace qz {

class ArchiveCommand : public Command {
public:
    std::string name() const override { return "archive"; }
    std::string description() const override;
    std::string usageTail() const override { return "<source> [target] [arguments]"; }
    // --target, --relative (on, negatable), --tail and --type (tgz, tar, zip, tbz, txz).
    void declareOptions(ArgParser& parser) const override;
    void run(ToolRunner& runner, const ArgResults& global, const ArgResults& command) override;
};

}  // namespace qz
