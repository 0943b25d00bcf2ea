#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace layer_check {

// The build's targets and what each links directly, as the configure step writes them: one
// target a line, its name, kind, folder (relative to the source tree) and links, separated by
// tabs, the links by blanks.
class LinkGraph {
public:
    struct Target {
        std::string Name;
        std::string Kind;
        std::string Folder;
        std::vector<std::string> Links;
    };

    explicit LinkGraph(std::string_view text);

    const std::vector<Target>& Targets() const { return mTargets; }
    // nullptr for a name that is no target of the build (Qt6::Core, a system library).
    const Target* Find(const std::string& name) const;
    // The static library built in folder ("src/journal"), or "".
    std::string LibraryIn(const std::string& folder) const;
    // Everything name links, directly or through what it links.
    std::set<std::string> Closure(const std::string& name) const;
    // Each cycle of links once, as the names along it, the first repeated at the end.
    std::vector<std::vector<std::string>> Cycles() const;

private:
    std::vector<Target> mTargets;
    std::map<std::string, size_t> mIndex;
};

}  // namespace layer_check
