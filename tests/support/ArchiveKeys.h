#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The keys the recording encoder logs ("operation key") for the toolkit's base classes, which
// every subclass writes before its own.
class ArchiveKeys {
public:
    using List = std::vector<std::string>;

    // The ten keys of every view.
    static List View() {
        return {"encodeBoolean enabled",     "encodeObject eventhandlertable",
                "encodeObject bounds",       "encodeObject surface",
                "encodeDictionary userdata", "encodeString name",
                "encodeDouble opacity",      "encodeObject pinning",
                "encodeBoolean visible",     "encodeObject background_color"};
    }
    // The view's keys, then the button base's three.
    static List Button() {
        return Then(View(), {"encodeBoolean autoannounce", "encodeBoolean autorefresh",
                             "encodeObjectArray hotspot"});
    }
    // first, then more.
    static List Then(List first, const List& more) {
        first.insert(first.end(), more.begin(), more.end());
        return first;
    }
};

}  // namespace testing_support
