#pragma once

#include <cstdint>
#include <memory>

namespace toolkit {

class PL2Rect;
class PL2Theme;

// A view as a theme draws it: its size, whether it is enabled, its own space and the theme it
// draws with. PL2View implements it; the drawing layer cannot see the views layer.
class PL2ThemedView {
public:
    virtual ~PL2ThemedView() = default;

    virtual bool isEnabled() const = 0;
    virtual int64_t width() const = 0;
    virtual int64_t height() const = 0;
    // The view's rectangle in a coordinate kind; the theme asks kind 4, (0, 0, width, height).
    virtual std::shared_ptr<PL2Rect> bounds(int64_t kind) const = 0;
    // The theme the view draws with, or nullptr when it has none.
    virtual std::shared_ptr<PL2Theme> theme() const = 0;
};

}  // namespace toolkit
