// Deleting recipe files by name.
#include "harness.h"

namespace mcrecipe::testing {
namespace {

// Holds a reason alone, with no output or status to expect, unlike the other OnWindows values
// here, which also say what the tool prints there. Both rows about symbolic links share it. It
// must be defined above the table, because the rows copy it during initialization.
const OnWindows NoLinks{
    "Wine shows a Unix symbolic link as what it points to, and a Windows link needs privileges to "
    "make"};

const ToolCase DeleteCases[] = {
    {"PresentFile",
     {"--delete", "stick"},
     {{"stick.json", File("{}")}},
     "Deleted file: stick.json\n",
     0,
     Tree{}},
    {"MissingFile", {"--delete", "stick"}, {}, "File stick.json does not exist.\n", 1, {}},
    {"ExtensionIsNotRemoved",
     {"--delete", "stick.json"},
     {{"stick.json", File("{}")}},
     "File stick.json.json does not exist.\n",
     1,
     {}},
    {"EmptyName", {"--delete", ""}, {}, "File .json does not exist.\n", 1, {}},
    {.name = "ItemIdentifierIsAFileName",
     .args = {"--delete", "minecraft:stick"},
     .before = {{"stick.json", File("{}")}, {"minecraft:stick.json", File("x")}},
     .stdoutBytes = "Deleted file: minecraft:stick.json\n",
     .status = 0,
     .after = Tree{{"stick.json", File("{}")}},
     .windows =
         OnWindows{"Windows would read the name as a stream of the file minecraft",
                   "Failed to delete file minecraft:stick.json: remove minecraft:stick.json: "
                   "invalid argument\n"}},
    {"MissingSubdirectory",
     {"--delete", "sub/stick"},
     {},
     "File sub/stick.json does not exist.\n",
     1,
     {}},
    {.name = "PathThroughAFile",
     .args = {"--delete", "notes/stick"},
     .before = {{"notes", File("x")}},
     .stdoutBytes =
         "Failed to delete file notes/stick.json: remove notes/stick.json: not a directory\n",
     .status = 1,
     .windows = OnWindows{"Windows reports a path through a file as a path not found",
                          "File notes/stick.json does not exist.\n"}},
    {"EmptyDirectoryIsRemoved",
     {"--delete", "stick"},
     {{"stick.json", Dir()}},
     "Deleted file: stick.json\n",
     0,
     Tree{}},
    {"FullDirectoryStays",
     {"--delete", "stick"},
     {{"stick.json", Dir()}, {"stick.json/a", File("")}},
     "Failed to delete file stick.json: remove stick.json: directory not empty\n",
     1,
     {}},
    {.name = "LinkGoesTargetStays",
     .args = {"--delete", "stick"},
     .before = {{"stick.json", Link("target")}, {"target", File("t")}},
     .stdoutBytes = "Deleted file: stick.json\n",
     .status = 0,
     .after = Tree{{"target", File("t")}},
     .windows = NoLinks},
    {.name = "DanglingLinkGoes",
     .args = {"--delete", "stick"},
     .before = {{"stick.json", Link("nowhere")}},
     .stdoutBytes = "Deleted file: stick.json\n",
     .status = 0,
     .after = Tree{},
     .windows = NoLinks},
    {.name = "UnwritableDirectory",
     .args = {"--delete", "ro/stick"},
     .before = {{"ro", Dir(0555)}, {"ro/stick.json", File("{}")}},
     .stdoutBytes =
         "Failed to delete file ro/stick.json: remove ro/stick.json: permission denied\n",
     .status = 1,
     .unprivileged = true},
    {"InsideWorkingDirectory",
     {"--delete", "stick", "--dir", "out"},
     {{"out", Dir()}, {"out/stick.json", File("{}")}, {"stick.json", File("{}")}},
     "Deleted file: stick.json\n",
     0,
     Tree{{"out", Dir()}, {"stick.json", File("{}")}}},
    // Windows would read these as a device, or as a file on another drive's current folder.
    {.name = "DeviceName",
     .args = {"--delete", "Nul"},
     .before = {{"Nul.json", File("{}")}},
     .stdoutBytes = "Deleted file: Nul.json\n",
     .status = 0,
     .after = Tree{},
     .windows =
         OnWindows{"a device name",
                   "Failed to delete file Nul.json: remove Nul.json: reserved device name\n"}},
    {.name = "DriveRelativeName",
     .args = {"--delete", "c:victim"},
     .before = {{"c:victim.json", File("{}")}},
     .stdoutBytes = "Deleted file: c:victim.json\n",
     .status = 0,
     .after = Tree{},
     .windows =
         OnWindows{
             "a drive-relative name",
             "Failed to delete file c:victim.json: remove c:victim.json: invalid argument\n"}},
    // No shell pattern is expanded by the tool itself, on Windows either.
    {.name = "WildcardIsNoPattern",
     .args = {"--delete", "ab*"},
     .before = {{"abc.json", File("{}")}},
     .stdoutBytes = "File ab*.json does not exist.\n",
     .status = 1,
     .windows = OnWindows{"* is no character of a Windows name",
                          "Failed to delete file ab*.json: remove ab*.json: invalid argument\n"}},
};

// The prefix Delete keeps these runs apart from those that other files make of the same
// ToolCaseTest. CaseName supplies the rest of each test's name, so two rows of this table must not
// share a name.
INSTANTIATE_TEST_SUITE_P(Delete, ToolCaseTest, ::testing::ValuesIn(DeleteCases), CaseName);

}  // namespace
}  // namespace mcrecipe::testing
