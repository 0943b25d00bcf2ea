#pragma once

#include <string>
#include <vector>

namespace toolkit {
class PL2RootWindow;
class PL2View;
}  // namespace toolkit

// The gallery's views in words, one line a view of a window's tree: its name, where it lies on
// the screen and what it holds or shows ("popup at 470,159,123,22 text \"Sans\" index 1"). The
// program prints them before its pictures, and while a person or a script drives it by hand it
// prints each line that changed, so that what was done can be read back and where to do it read
// off.
class GalleryReport {
public:
    // A line for each view of window's tree, each view before the views it holds.
    static std::vector<std::string> Lines(const toolkit::PL2RootWindow& window);
};
