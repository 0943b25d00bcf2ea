#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/values/Variant.h"

namespace toolkit {

class PL2Graphics;
class PL2Theme;

// The current theme of the process, through which controls draw their standard parts and read
// part information.
class Plinth2Theme {
public:
    // Makes theme current, then the running application's theme (when the application is a
    // toolkit application; otherwise that step is skipped), then posts 'thcg' of category
    // "pl2theme" on the default notification center, without sender or parameters. Every call
    // does all three, also with the theme that is current already.
    static void PL2Theme_ChangeTheme(const std::shared_ptr<PL2Theme>& theme);
    // The current theme's drawPart with params. NilObjectException without a current theme.
    static bool PL2Theme_DrawPart(PL2Graphics& g, const std::string& part, int64_t state,
                                  const platform::VariantArray& params);
    // The current theme's answer for part and code, nil when it has none. NilObjectException
    // without a current theme.
    static platform::Variant PL2Theme_GetPartInfo(const std::string& part, int64_t code);

    // How many times PL2Theme_ChangeTheme was called in this process; it never goes back, so
    // what was measured under one count is known to be older than any change after it.
    static uint64_t changeCount();

    // The current theme, or nullptr before the first change.
    static std::shared_ptr<PL2Theme> currentTheme();
    // Lets the current theme go: between tests, and when the application quits.
    static void reset();
};

}  // namespace toolkit
