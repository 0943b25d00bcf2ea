/*
 * Parses the layer list into three things: the folders in file order, a map from folder to layer,
 * and the without-desktop folders. Lookups are answered from these. A layer's number is the count
 * of earlier lines that listed folders, so blank and comment lines leave no gap. FolderOf and
 * TestedLayerOf match a folder only up to a '/'. TestedLayerOf falls back to the folders nested
 * below a path's first component.
 */
#include "LayerList.h"

#include <algorithm>
#include <sstream>

namespace layer_check {

namespace {

// True only when path is longer than folder and goes on with '/'. "views/View.h" begins with
// "views", but "viewsx/View.h" and "views" itself do not.
bool Begins(std::string_view path, const std::string& folder) {
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder &&
           path[folder.size()] == '/';
}

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

}  // namespace

// Only a '#' in the first column starts a comment, and the marker must begin the line too. A
// folder listed twice keeps its later layer in mLayers but appears twice in mFolders.
LayerList::LayerList(std::string_view text) {
    std::istringstream in{std::string(text)};
    const std::string marker = "without-desktop:";
    int layer = 0;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        if (line.rfind(marker, 0) == 0) {
            for (const std::string& folder : Words(line.substr(marker.size()))) {
                mWithoutDesktop.push_back(folder);
            }
            continue;
        }
        const std::vector<std::string> folders = Words(line);
        // A line of blanks only yields no words and takes no layer number.
        if (folders.empty()) {
            continue;
        }
        for (const std::string& folder : folders) {
            mFolders.push_back(folder);
            mLayers[folder] = layer;
        }
        ++layer;
    }
}

int LayerList::LayerOf(const std::string& folder) const {
    const auto found = mLayers.find(folder);
    return found == mLayers.end() ? kNone : found->second;
}

bool LayerList::WithoutDesktop(const std::string& folder) const {
    return std::find(mWithoutDesktop.begin(), mWithoutDesktop.end(), folder) !=
           mWithoutDesktop.end();
}

std::string LayerList::FolderOf(std::string_view path) const {
    std::string longest;
    for (const std::string& folder : mFolders) {
        if (Begins(path, folder) && folder.size() > longest.size()) {
            longest = folder;
        }
    }
    return longest;
}

int LayerList::TestedLayerOf(std::string_view path) const {
    if (const std::string folder = FolderOf(path); !folder.empty()) {
        return LayerOf(folder);
    }
    // With no '/', the whole path is taken as first. The folders counted are those nested below
    // it: below "platform", these are "platform/values" (0) and "platform/desktop" (1), which
    // gives 1.
    const std::string_view first = path.substr(0, path.find('/'));
    // kNone is -1, below every layer, so it is returned only when no folder lies under first.
    int highest = kNone;
    for (const std::string& folder : mFolders) {
        if (Begins(folder, std::string(first))) {
            highest = std::max(highest, LayerOf(folder));
        }
    }
    return highest;
}

}  // namespace layer_check
