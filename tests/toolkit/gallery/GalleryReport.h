#pragma once

#include <string>
#include <vector>

namespace toolkit {
class PL2RootSurface;
class PL2View;
}  // namespace toolkit

// The gallery's views in words, one line a view of the tree: its name, where it lies in the
// window and what it holds or shows ("popup at 140,450,121,22 text \"Sans\" index 1"). The
// program prints them before its picture, and while a person or a script drives it by hand it
// prints each line that changed, so that what was done can be read back.
class GalleryReport {
public:
    // A line for each view of root's tree, each view before the views it holds.
    static std::vector<std::string> Lines(const toolkit::PL2RootSurface& root);
    static std::string Describe(const toolkit::PL2View& view);
};
