#pragma once
// The aids' part of settings.json, read and written by the options file.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "rules/AccessOptions.h"

namespace fizzant {

// Every value the object does not give well keeps its default, with one
// line in `problems`; a key bound twice leaves the later action without it.
void ReadAccessOptions(const nlohmann::json& object, AccessOptions& out, std::vector<std::string>& problems);
void WriteAccessOptions(nlohmann::ordered_json& object, const AccessOptions& options);

}  // namespace fizzant
