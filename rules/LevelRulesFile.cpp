// The level record in the archive encoding.
#include "rules/LevelRules.h"

namespace fizzant {

void LevelRules::Serialize(ArchiveWriter&) const {}

RecordRead LevelRules::Serialize(ArchiveReader&) { return RecordRead::FileError; }

}  // namespace fizzant
