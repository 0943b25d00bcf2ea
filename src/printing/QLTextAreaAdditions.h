#pragma once

#include "platform/desktop/TextArea.h"

namespace printing {

// What the journal adds to a styled text area: printing its whole text.
class QLTextAreaAdditions {
public:
    // Asks for a printer and, unless the user cancels, prints the area's text page by page: one
    // block 492 wide and 600 high at 36, 36 on each page, whatever the paper. Blank lines at the
    // end are not printed, so no empty page follows the last one, and a text with nothing to
    // print makes no page.
    static void DoPrint(const platform::TextArea& area);
};

}  // namespace printing
