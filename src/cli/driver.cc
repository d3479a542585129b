#include "cli/driver.h"

#include "cli/batch.h"
#include "cli/command.h"
#include "platform/sys.h"

namespace mcrecipe {

void RunDriver(std::span<char*> args, platform::FileSystem& files) {
  LineOptions options = TakeOptions(args);
  std::string environmentRelease;  // viewed by the choice for the whole run
  if (!options.release) options.release = ReleaseOfEnvironment(environmentRelease);
  CreateOptions createOptions = CreateOptionsOf(options);
  const std::string folder(options.workingDir.value_or("."));
  std::string batchBytes;
  if (createOptions.output.print && IsMissing(files, folder)) {
    // A preview leaves a working directory still to be made unmade, and reads as if from inside.
    createOptions.folder = *options.workingDir;
  } else {
    if (options.workingDir) CreateMissingDirectory(files, folder);
    // The batch file is named from where the command was started, as every input that a
    // command line names; its lines' own paths are from the working directory.
    if (!createOptions.output.print && NamesBatchFile(args))
      batchBytes = ReadBatchFile(files, args[2]);
    EnterDirectory(files, folder);
  }
  const Command command = ReadCommand(files, args, createOptions);
  std::visit(Overloaded{[&](const BatchRequest& batch) { RunBatch(files, batch, batchBytes); },
                        [&](CheckRequest check) {
                          check.typedFrom = options.workingDir.value_or("");
                          CarryOut(files, check);
                        },
                        [&](const auto& other) { CarryOut(files, other); }},
             command);
  platform::Exit(platform::ExitSuccess);
}

}  // namespace mcrecipe
