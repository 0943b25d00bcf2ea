/*
 * Checks a project's sources and build targets against a list of layers: Faults walks each source
 * file's includes and then each target's links, and returns one message for each rule broken.
 * mLayers gives folders under src/ a layer and test paths a tested layer; mGraph gives each
 * folder's library, the libraries a target reaches, and link cycles. A source may include from its
 * own layer or lower ones, and only from libraries its own library reaches; a test may include
 * from layers up to the one it tests. Qt and ICU headers, and links to ICU or to Qt modules other
 * than Core, are reported outside src/platform. Summary prints each layered library and its
 * layered links, grouped by layer.
 */
#include "LayerCheck.h"

#include <sstream>

namespace layer_check {

namespace {

// The folder prefixes end in a slash, so Begins matches whole folder names; kDesktop has no src/
// and is joined to kSource where it is used.
const std::string kSource = "src/";
const std::string kTests = "tests/";
const std::string kPlatform = "src/platform/";
const char* const kDesktop = "platform/desktop";

// rfind from position 0 compares only at the start, so this is a prefix test; an empty start
// always matches.
bool Begins(const std::string& text, const std::string& start) {
    return text.rfind(start, 0) == 0;
}

// Any angle-bracket include starting with Q counts, such as <QString>; a quoted include starting
// with Q does not.
bool IsQtHeader(const std::string& include) {
    return Begins(include, "<Q");
}

bool IsIcuHeader(const std::string& include) {
    return Begins(include, "<unicode/") || Begins(include, "\"unicode/");
}

// The path of a quoted include, "" for one in angle brackets.
std::string QuotedPath(const std::string& include) {
    // Strips the quotes, so "\"a/b.h\"" gives "a/b.h"; an angle-bracket include, or one of two
    // characters or fewer, gives empty.
    return include.size() > 2 && include.front() == '"' ? include.substr(1, include.size() - 2)
                                                        : std::string();
}

// Every Qt6:: target except Qt6::Core counts, which leaves Qt6::Core as the only Qt module that
// may be linked outside the platform.
bool IsQtGui(const std::string& link) {
    return Begins(link, "Qt6::") && link != "Qt6::Core";
}

// ICU by its imported target, its library's name or a path to its file.
bool IsIcu(const std::string& link) {
    // The name is whatever follows the last slash, or the whole link when there is no slash,
    // because npos + 1 wraps to 0; "/usr/lib/libicuuc.so" gives "libicuuc.so".
    const std::string name = link.substr(link.find_last_of('/') + 1);
    return Begins(link, "ICU::") || Begins(name, "icu") || Begins(name, "libicu") ||
           Begins(name, "-licu");
}

}  // namespace

std::vector<std::string> LayerCheck::Faults(const std::vector<SourceFile>& files) const {
    std::vector<std::string> faults;
    for (const SourceFile& file : files) {
        // Files under bench/ are skipped entirely.
        if (Begins(file.Path, "bench/")) {
            continue;
        }
        for (const std::string& include : file.Includes) {
            // Platform sources may include Qt and ICU, so their include loop ends at once; they
            // still go on to CheckSource below.
            if (Begins(file.Path, kPlatform)) {
                break;
            }
            if (IsQtHeader(include)) {
                faults.push_back(file.Path + " includes the Qt header " + include +
                                 " outside src/platform/");
            }
            if (IsIcuHeader(include)) {
                faults.push_back(file.Path + " includes the ICU header " + include +
                                 " outside src/platform/");
            }
        }
        // A file is checked as a source or as a test, never both.
        if (Begins(file.Path, kSource)) {
            CheckSource(file, faults);
        } else if (Begins(file.Path, kTests)) {
            CheckTest(file, faults);
        }
    }
    // Target checks run once, after all files, whatever files were passed in.
    CheckTargets(faults);
    return faults;
}

void LayerCheck::CheckSource(const SourceFile& file, std::vector<std::string>& faults) const {
    // FolderOf takes the path under src/; an empty result means the file lies in no layered folder
    // and is not checked.
    const std::string folder = mLayers.FolderOf(file.Path.substr(kSource.size()));
    if (folder.empty()) {
        return;
    }
    // The libraries reached from this folder's library; an include from a lower layer passes only
    // if its own library is among them.
    const std::set<std::string> links = mGraph.Closure(mGraph.LibraryIn(kSource + folder));
    for (const std::string& include : file.Includes) {
        const std::string used = mLayers.FolderOf(QuotedPath(include));
        // Angle-bracket includes give an empty path and so no folder, and includes within the same
        // folder need no check.
        if (used.empty() || used == folder) {
            continue;
        }
        // A layer above is reported and skips the link check, so each include gives at most one
        // message.
        if (mLayers.LayerOf(used) > mLayers.LayerOf(folder)) {
            faults.push_back(file.Path + " includes " + include + ", from " + used +
                             ", a layer above " + folder);
            continue;
        }
        const std::string library = mGraph.LibraryIn(kSource + used);
        // A used folder with no library of its own cannot fail the link check.
        if (!library.empty() && !links.count(library)) {
            faults.push_back(file.Path + " includes " + include + " but the library of " + folder +
                             " does not link " + library);
        }
    }
}

void LayerCheck::CheckTest(const SourceFile& file, std::vector<std::string>& faults) const {
    // The path under tests/ decides which layer the test covers; kNone means the file is not
    // checked.
    const int tested = mLayers.TestedLayerOf(file.Path.substr(kTests.size()));
    if (tested == LayerList::kNone) {
        return;
    }
    for (const std::string& include : file.Includes) {
        const std::string used = mLayers.FolderOf(QuotedPath(include));
        // Tests are held only to layer height, not to links; a layer equal to the tested one is
        // allowed.
        if (!used.empty() && mLayers.LayerOf(used) > tested) {
            faults.push_back(file.Path + " includes " + include + ", from " + used +
                             ", a layer above the one it tests");
        }
    }
}

void LayerCheck::CheckTargets(std::vector<std::string>& faults) const {
    // The desktop library is looked up once, for the WithoutDesktop check below.
    const std::string desktop = mGraph.LibraryIn(kSource + kDesktop);
    for (const LinkGraph::Target& target : mGraph.Targets()) {
        if (Begins(target.Folder, "bench")) {
            continue;
        }
        const std::string folder = FolderOfTarget(target);
        // A static library under src/ whose folder has no layer is reported, and its links are not
        // checked.
        if (Begins(target.Folder, kSource) && target.Kind == "STATIC_LIBRARY" && folder.empty()) {
            faults.push_back(target.Folder + " builds " + target.Name +
                             " but is in no layer of src/layers.txt");
            continue;
        }
        // The trailing slash makes a test target's folder read like the start of a file path under
        // it: tests/journal gives journal/.
        const int tested = Begins(target.Folder, kTests)
                               ? mLayers.TestedLayerOf(target.Folder.substr(kTests.size()) + "/")
                               : LayerList::kNone;
        for (const std::string& link : target.Links) {
            const LinkGraph::Target* linked = mGraph.Find(link);
            // A link with no target in the graph, or one outside a layered folder, has no folder,
            // so both layer checks pass it; it still faces the Qt and ICU check.
            const std::string linkedFolder = linked ? FolderOfTarget(*linked) : std::string();
            if (!folder.empty() && !linkedFolder.empty() &&
                mLayers.LayerOf(linkedFolder) > mLayers.LayerOf(folder)) {
                faults.push_back(target.Name + " links " + link + ", a layer above " + folder);
            }
            if (tested != LayerList::kNone && !linkedFolder.empty() &&
                mLayers.LayerOf(linkedFolder) > tested) {
                faults.push_back(target.Name + " links " + link +
                                 ", a layer above the one it tests");
            }
            // Checked for every target outside src/platform, tests included.
            if ((IsQtGui(link) || IsIcu(link)) && !Begins(target.Folder, "src/platform")) {
                faults.push_back(target.Name + " links " + link + " itself, around the platform");
            }
        }
        if (!folder.empty() && mLayers.WithoutDesktop(folder)) {
            // Walks everything the target reaches, not just its direct links, so a path through
            // another library is caught too.
            for (const std::string& reached : mGraph.Closure(target.Name)) {
                if (reached == desktop || IsQtGui(reached)) {
                    faults.push_back(target.Name + " reaches the desktop: it links " + reached);
                }
            }
        }
    }
    for (const std::vector<std::string>& cycle : mGraph.Cycles()) {
        std::string text;
        for (const std::string& name : cycle) {
            // Names are joined with arrows, so a cycle listing a and b prints "a -> b".
            text += (text.empty() ? "" : " -> ") + name;
        }
        faults.push_back("a link cycle: " + text);
    }
}

std::string LayerCheck::FolderOfTarget(const LinkGraph::Target& target) const {
    if (!Begins(target.Folder, kSource)) {
        return {};
    }
    const std::string folder = target.Folder.substr(kSource.size());
    // Only src/ targets whose folder has a layer get a folder; anything else gives empty.
    return mLayers.LayerOf(folder) == LayerList::kNone ? std::string() : folder;
}

std::string LayerCheck::Summary() const {
    std::ostringstream out;
    // Starting at kNone makes the first layer with a library print its heading; after that, a
    // heading prints only when the layer changes.
    int shown = LayerList::kNone;
    for (const std::string& folder : mLayers.Folders()) {
        const std::string library = mGraph.LibraryIn(kSource + folder);
        if (library.empty()) {
            continue;
        }
        const int layer = mLayers.LayerOf(folder);
        if (layer != shown) {
            out << "layer " << layer << "\n";
            shown = layer;
        }
        out << "  " << library << " ->";
        // Only links to targets in layered src/ folders are printed, so outside libraries such as
        // Qt are left out.
        for (const std::string& link : mGraph.Find(library)->Links) {
            if (const auto* linked = mGraph.Find(link);
                linked && !FolderOfTarget(*linked).empty()) {
                out << " " << link;
            }
        }
        out << "\n";
    }
    return out.str();
}

}  // namespace layer_check
