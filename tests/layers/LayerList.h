#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace layer_check {

// The program's layers as src/layers.txt lists them: one layer a line, lowest first, the folders
// of its libraries separated by blanks; "without-desktop:" lines name folders that must not
// reach the desktop. Blank lines and lines that begin with "#" are passed over.
class LayerList {
public:
    static constexpr int kNone = -1;

    explicit LayerList(std::string_view text);

    // Every listed folder, lowest layer first.
    const std::vector<std::string>& Folders() const { return mFolders; }
    // The folder's layer, 0 the lowest; kNone for a folder that is not listed.
    int LayerOf(const std::string& folder) const;
    bool WithoutDesktop(const std::string& folder) const;

    // The listed folder that a path below src/ (or an include) lies in: the longest listed
    // folder that begins it, "" when none does ("platform/desktop/Window.h" is in
    // "platform/desktop").
    std::string FolderOf(std::string_view path) const;
    // The layer that a path below tests/ tests: its folder's as FolderOf finds it, else, for a
    // path in a folder that holds listed folders ("platform/HandlerTest.cpp"), the highest layer
    // of those; kNone for a path beside them ("support/...", "e2e/...").
    int TestedLayerOf(std::string_view path) const;

private:
    std::vector<std::string> mFolders;
    std::map<std::string, int> mLayers;
    std::vector<std::string> mWithoutDesktop;
};

}  // namespace layer_check
