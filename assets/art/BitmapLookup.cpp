// Finding an embedded bitmap by number or by name.
#include <algorithm>

#include "assets/Resources.h"

namespace fizzant {

// Both lookups scan the span from BitmapResources() in order and return the first match, or
// nullptr when there is none; the pointer refers to the table's own entry, so the caller owns
// nothing.
const EmbeddedResource* FindBitmap(int number) {
    const auto all = BitmapResources();
    const auto it =
        std::find_if(all.begin(), all.end(), [number](const EmbeddedResource& r) { return r.number == number; });
    return it == all.end() ? nullptr : &*it;
}

const EmbeddedResource* FindBitmap(std::string_view name) {
    const auto all = BitmapResources();
    // A negative number marks an entry as named, so a numbered entry is passed over even if its
    // name matches.
    const auto it = std::find_if(all.begin(), all.end(),
                                 [name](const EmbeddedResource& r) { return r.number < 0 && r.name == name; });
    return it == all.end() ? nullptr : &*it;
}

}  // namespace fizzant
