#pragma once

#include <cstdint>
#include <string>

#include "platform/values/Color.h"

namespace toolkit {

class PL2Graphics;

// What the toolbar's cells share of a toolbar: how an item's caption is drawn.
class PL2ToolbarView {
public:
    // Draws title centred in an item itemWidth wide (starting left of 0 by half the overflow when
    // it is wider, and condensed to itemWidth), its line box ending 5 pixels above itemHeight, in
    // g's current font and titleColor, which stays the drawing colour. A pressed item's title is
    // first drawn once more one pixel lower.
    static void DrawItemTitle(PL2Graphics& g, const std::string& title, platform::Color titleColor,
                              int64_t itemWidth, int64_t itemHeight, bool pressed);
};

}  // namespace toolkit
