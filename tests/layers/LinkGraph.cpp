/*
 * Parses the build's target lines into Target records, kept in file order with an index from name
 * to position, and walks the links between them. Find resolves a link to a target, or to nothing
 * for outside names such as Qt6::Core. So Closure and Cycles follow only links between the build's
 * own targets, though Closure still records the outside names it meets. The targets are fixed
 * after construction, so the pointers Find returns stay valid.
 */
#include "LinkGraph.h"

#include <algorithm>
#include <functional>
#include <sstream>

namespace layer_check {

LinkGraph::LinkGraph(std::string_view text) {
    std::istringstream in{std::string(text)};
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        Target target;
        std::string links;
        // Name, kind and folder must each be read, though any may be empty; a line with fewer than
        // two tabs is dropped. Whatever follows the third tab, up to the end of the line, is split
        // on blanks into links; there are none when it is absent.
        if (!std::getline(fields, target.Name, '\t') || !std::getline(fields, target.Kind, '\t') ||
            !std::getline(fields, target.Folder, '\t')) {
            continue;
        }
        std::getline(fields, links);
        std::istringstream words(links);
        for (std::string link; words >> link;) {
            target.Links.push_back(link);
        }
        // A repeated name points the index at its later line, while both lines stay in mTargets.
        mIndex[target.Name] = mTargets.size();
        mTargets.push_back(std::move(target));
    }
}

const LinkGraph::Target* LinkGraph::Find(const std::string& name) const {
    const auto found = mIndex.find(name);
    return found == mIndex.end() ? nullptr : &mTargets[found->second];
}

std::string LinkGraph::LibraryIn(const std::string& folder) const {
    for (const Target& target : mTargets) {
        // This returns the first static library in file order; executables and interface libraries
        // in the same folder are passed over.
        if (target.Folder == folder && target.Kind == "STATIC_LIBRARY") {
            return target.Name;
        }
    }
    return {};
}

std::set<std::string> LinkGraph::Closure(const std::string& name) const {
    std::set<std::string> reached;
    std::vector<std::string> pending{name};
    while (!pending.empty()) {
        const std::string next = pending.back();
        pending.pop_back();
        if (const Target* target = Find(next)) {
            for (const std::string& link : target->Links) {
                // reached holds links only, so name itself is in it only when a cycle leads back
                // to it. The insert result stops any name from being expanded twice, which also
                // ends the walk around a cycle.
                if (reached.insert(link).second) {
                    pending.push_back(link);
                }
            }
        }
    }
    return reached;
}

std::vector<std::vector<std::string>> LinkGraph::Cycles() const {
    enum class Mark { New, OnPath, Done };
    std::map<std::string, Mark> marks;
    std::vector<std::string> path;
    std::vector<std::vector<std::string>> cycles;
    // The search is depth-first and recurses through std::function so the lambda can call itself.
    // Reaching a link whose target is still OnPath closes a cycle, and a Done target is not
    // entered again. Each link back into the current path therefore yields one cycle.
    const std::function<void(const Target&)> visit = [&](const Target& target) {
        marks[target.Name] = Mark::OnPath;
        path.push_back(target.Name);
        for (const std::string& link : target.Links) {
            const Target* next = Find(link);
            if (next == nullptr) {
                continue;
            }
            const Mark mark = marks.count(link) ? marks[link] : Mark::New;
            if (mark == Mark::OnPath) {
                // The cycle runs from the link's place on the path to the path's end, then repeats
                // the link. With path a, b, c and c linking a, it is a, b, c, a.
                std::vector<std::string> cycle(std::find(path.begin(), path.end(), link),
                                               path.end());
                cycle.push_back(link);
                cycles.push_back(std::move(cycle));
            } else if (mark == Mark::New) {
                visit(*next);
            }
        }
        path.pop_back();
        marks[target.Name] = Mark::Done;
    };
    // Starting in file order decides where each cycle begins: at the first of its targets to be
    // reached.
    for (const Target& target : mTargets) {
        if (!marks.count(target.Name)) {
            visit(target);
        }
    }
    return cycles;
}

}  // namespace layer_check
