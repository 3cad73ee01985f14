// fizzant-tool levels [RULES.SAV]
#include <iostream>
#include <memory>

#include "base/Diagnostics.h"
#include "rules/RuleList.h"
#include "rules/SaveFile.h"
#include "tools/tool.h"
#include "tools/tool_json.h"

namespace fizzant::tool {
namespace {}  // namespace

// Prints the level list as JSON: the built-in levels when no file is named, otherwise the levels
// read from the given rules file.
void SetUpLevels(CLI::App& command) {
    auto file = std::make_shared<std::string>();
    command.add_option("rules", *file, "a RULES.SAV to load");
    // The lambda holds its own pointer to the string, because parsing fills it and runs the
    // callback after this function has returned.
    command.callback([file] {
        RuleList list;
        if (file->empty()) {
            list.RestoreBuiltIns();
        } else {
            // As the game loads it, but without touching the file.
            FileLoad result;
            std::string problem;
            const auto bytes = ReadFileBytes(*file, result, kMaxRulesFileBytes, &problem);
            if (!bytes) {
                Fail(*file + ": " + (result == FileLoad::Missing ? "no such file" : "cannot be read: " + problem));
                return;
            }
            // Damage only brings a message; what the list holds is still printed.
            if (list.Read(*bytes, &problem) == FileLoad::Damaged) {
                DiagnosticFrom(kToolName, *file + " is damaged: " + problem);
            }
        }
        std::cout << LevelListJson(list.Entries()).dump(2) << "\n";
    });
}

}  // namespace fizzant::tool
