/*
 * Supplies the fixed font name and size for toolbar labels.
 */
#include "controls/RVToolbarKit.h"

namespace controls {

std::string RVToolbarKit::RVToolbarLabelTextFont() {
    return "System";
}

double RVToolbarKit::RVToolbarLabelTextSize() {
    return 0;
}

}  // namespace controls
