#pragma once

#include <memory>

namespace toolkit {

class PL2Theme;

// The toolkit's application as the theme module reaches it: the holder of the application's
// theme, which views without a theme of their own and without a host fall back to.
// PL2Application implements it; the drawing layer cannot see the application class.
class PL2ThemeHolder {
public:
    virtual ~PL2ThemeHolder() = default;

    virtual std::shared_ptr<PL2Theme> theme() const = 0;
    virtual void theme(std::shared_ptr<PL2Theme> theme) = 0;
};

}  // namespace toolkit
