#pragma once

#include <string>
#include <vector>

#include "LayerList.h"
#include "LinkGraph.h"

namespace layer_check {

// Whether the program's libraries lean only downward. A source file of src/ includes from its
// own layer and the layers above its line only, and only from libraries its own library links;
// no link goes up or round in a cycle; a folder without the desktop reaches neither the desktop
// nor Qt's GUI; nothing outside src/platform/ includes a Qt or an ICU header or links Qt's GUI or
// ICU itself; a test reaches no layer above the one it tests. The benchmarks (bench/), whose Qt
// baselines are measured beside the program, are passed over.
class LayerCheck {
public:
    struct SourceFile {
        // Relative to the source tree: "src/journal/QLBook.cpp".
        std::string Path;
        // As written between the brackets or quotes, "<QString>" or "\"journal/QLBook.h\"".
        std::vector<std::string> Includes;
    };

    LayerCheck(const LayerList& layers, const LinkGraph& graph) : mLayers(layers), mGraph(graph) {}

    // One line for each fault found; none when the layers hold.
    std::vector<std::string> Faults(const std::vector<SourceFile>& files) const;
    // The libraries of src/ layer by layer, lowest first, each with what it links of src/.
    std::string Summary() const;

private:
    void CheckSource(const SourceFile& file, std::vector<std::string>& faults) const;
    void CheckTest(const SourceFile& file, std::vector<std::string>& faults) const;
    void CheckTargets(std::vector<std::string>& faults) const;
    // The listed folder of a target of src/, "" for any other.
    std::string FolderOfTarget(const LinkGraph::Target& target) const;

    const LayerList& mLayers;
    const LinkGraph& mGraph;
};

}  // namespace layer_check
