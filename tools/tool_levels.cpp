// fizzant-tool levels [RULES.SAV]
#include <iostream>
#include <memory>

#include "rules/LevelRules.h"
#include "tools/tool.h"
#include "tools/tool_json.h"

namespace fizzant::tool {
namespace {

ToolCommand levels{"levels", [](CLI::App& app) {
    auto* cmd = app.add_subcommand("levels", "The level list as the game would have it, as JSON");
    auto file = std::make_shared<std::string>();
    cmd->add_option("rules", *file, "a RULES.SAV to load");
    cmd->callback([file] {
        if (!file->empty()) {
            Fail("reading a RULES.SAV is not supported yet");
            return;
        }
        std::vector<LevelRules> list(LevelRules::BuiltInCount());
        for (int i = 0; i < LevelRules::BuiltInCount(); ++i) list[i].SetBuiltIn(i);
        std::cout << LevelListJson(list).dump(2) << "\n";
    });
}};

}  // namespace
}  // namespace fizzant::tool
