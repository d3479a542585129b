// Deleting recipe files by name.
#include "harness.h"

namespace mcrecipe::testing {
namespace {

const OnWindows NoLinks{
    "Wine shows a Unix symbolic link as what it points to, and a Windows link needs privileges to "
    "make"};

const ToolCase DeleteCases[] = {
    {"PresentFile", {"--delete", "stick"}, {{"stick.json", File("{}")}},
     "Deleted file: stick.json\n", 0, Tree{}},
    {"MissingFile", {"--delete", "stick"}, {}, "File stick.json does not exist.\n", 1, {}},
    {"ExtensionIsNotRemoved", {"--delete", "stick.json"}, {{"stick.json", File("{}")}},
     "File stick.json.json does not exist.\n", 1, {}},
    {"EmptyName", {"--delete", ""}, {}, "File .json does not exist.\n", 1, {}},
    {"ItemIdentifierIsAFileName", {"--delete", "minecraft:stick"},
     {{"stick.json", File("{}")}, {"minecraft:stick.json", File("x")}},
     "Deleted file: minecraft:stick.json\n", 0, Tree{{"stick.json", File("{}")}}, false,
     OnWindows{"Windows would read the name as a stream of the file minecraft",
               "Failed to delete file minecraft:stick.json: remove minecraft:stick.json: "
               "invalid argument\n"}},
    {"MissingSubdirectory", {"--delete", "sub/stick"}, {}, "File sub/stick.json does not exist.\n",
     1, {}},
    {"PathThroughAFile", {"--delete", "notes/stick"}, {{"notes", File("x")}},
     "Failed to delete file notes/stick.json: remove notes/stick.json: not a directory\n", 1, {},
     false,
     OnWindows{"Windows reports a path through a file as a path not found",
               "File notes/stick.json does not exist.\n"}},
    {"EmptyDirectoryIsRemoved", {"--delete", "stick"}, {{"stick.json", Dir()}},
     "Deleted file: stick.json\n", 0, Tree{}},
    {"FullDirectoryStays", {"--delete", "stick"}, {{"stick.json", Dir()}, {"stick.json/a", File("")}},
     "Failed to delete file stick.json: remove stick.json: directory not empty\n", 1, {}},
    {"LinkGoesTargetStays", {"--delete", "stick"},
     {{"stick.json", Link("target")}, {"target", File("t")}}, "Deleted file: stick.json\n", 0,
     Tree{{"target", File("t")}}, false, NoLinks},
    {"DanglingLinkGoes", {"--delete", "stick"}, {{"stick.json", Link("nowhere")}},
     "Deleted file: stick.json\n", 0, Tree{}, false, NoLinks},
    {"UnwritableDirectory", {"--delete", "ro/stick"},
     {{"ro", Dir(0555)}, {"ro/stick.json", File("{}")}},
     "Failed to delete file ro/stick.json: remove ro/stick.json: permission denied\n", 1, {}, true},
    {"InsideWorkingDirectory", {"--delete", "stick", "--dir", "out"},
     {{"out", Dir()}, {"out/stick.json", File("{}")}, {"stick.json", File("{}")}},
     "Deleted file: stick.json\n", 0, Tree{{"out", Dir()}, {"stick.json", File("{}")}}},
    // Windows would read these as a device, or as a file on another drive's current folder.
    {"DeviceName", {"--delete", "Nul"}, {{"Nul.json", File("{}")}}, "Deleted file: Nul.json\n", 0,
     Tree{}, false,
     OnWindows{"a device name", "Failed to delete file Nul.json: remove Nul.json: reserved device name\n"}},
    {"DriveRelativeName", {"--delete", "c:victim"}, {{"c:victim.json", File("{}")}},
     "Deleted file: c:victim.json\n", 0, Tree{}, false,
     OnWindows{"a drive-relative name",
               "Failed to delete file c:victim.json: remove c:victim.json: invalid argument\n"}},
    // No shell pattern is expanded by the tool itself, on Windows either.
    {"WildcardIsNoPattern", {"--delete", "ab*"}, {{"abc.json", File("{}")}},
     "File ab*.json does not exist.\n", 1, {}, false,
     OnWindows{"* is no character of a Windows name",
               "Failed to delete file ab*.json: remove ab*.json: invalid argument\n"}},
    {"PercentIsPrintedUnchanged", {"--delete", "100%s%d"}, {}, "File 100%s%d.json does not exist.\n",
     1, {}},
};

INSTANTIATE_TEST_SUITE_P(Delete, ToolCaseTest, ::testing::ValuesIn(DeleteCases), CaseName);

}  // namespace
}  // namespace mcrecipe::testing
