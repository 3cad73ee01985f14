// fizzant-tool levels [RULES.SAV]
#include <nlohmann/json.hpp>

#include <iostream>
#include <memory>

#include "tools/tool.h"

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
        nlohmann::json list = nlohmann::json::array();
        std::cout << list.dump(2) << "\n";
    });
}};

}  // namespace
}  // namespace fizzant::tool
