// RULES.SAV as the game loads it: any bytes must load without a fault, and
// whatever loaded must write out and read back to the very same file.
//
// Every record costs a whole level, and each record is read the same way
// whatever came before it, so the mutator keeps an input to its first few
// records: the fuzzer's time goes to what a record can hold, not to copies.
#include <cstdlib>

#include "base/Archive.h"
#include "rules/RuleList.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

constexpr int kMostRecords = 3;

// The input cut after its first records, with four bytes for the end mark.
size_t KeepFewRecords(const uint8_t* data, size_t size) {
    fizzant::ArchiveReader in({data, size});
    uint32_t tag = 0;
    int32_t count = 0;
    if (!in.ReadUInt32(tag) || (tag != fizzant::RuleList::kTag && tag != fizzant::RuleList::kOldTag) ||
        !in.ReadInt32(count)) {
        return size;
    }
    for (int i = 0; i < kMostRecords; ++i) {
        fizzant::LevelRules entry;
        if (entry.Serialize(in) == fizzant::RecordRead::FileError) return size;
    }
    return std::min(size, size - in.Remaining() + 4);
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int) {
    return KeepFewRecords(data, LLVMFuzzerMutate(data, size, maxSize));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fizzant::RuleList list;
    list.Read({data, size});
    // A file with a foreign tag leaves the list empty, which the next start completes.
    list.RestoreBuiltIns();
    const std::vector<uint8_t> written = list.Write();

    fizzant::RuleList again;
    if (again.Read(written) != fizzant::FileLoad::Read) std::abort();
    if (again.Write() != written) std::abort();
    return 0;
}
