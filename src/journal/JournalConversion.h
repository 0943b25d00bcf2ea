#pragma once

#include <cstdint>

#include "blockfile/XBBlock.h"
#include "blockfile/XBDocument.h"
#include "journal/QLDocumentController.h"

namespace journal {

// The conversion of a journal of an older version (100 or 101) to the current one, for the
// opening that found it: whether it is converted already, the question, and the conversion of
// every text, written as it goes. The opening keeps the copies and tells the person.
class JournalConversion {
public:
    // Whether there are styled texts that hold something, all of it in the current form: no
    // older version's text is.
    static bool TextsInCurrentForm(blockfile::XBDocument& document);
    // Asks the person; true once they agreed to convert.
    static bool AskToConvert();

    // The journal held in document, whose settings record is settings; area makes the styled
    // text area a version-101 text is turned into RTF through (none: the model's own).
    JournalConversion(blockfile::XBDocument& document, blockfile::XBBlock& settings,
                      QLDocumentController::ConversionAreaMaker area);

    // Each converts every text and writes the journal: 100 to 101 and on to the current version,
    // 101 to the current version. Whether all of it reached the disk.
    bool convertFrom100();
    bool convertFrom101();

private:
    blockfile::XBDocument& mDocument;
    blockfile::XBBlock& mSettings;
    QLDocumentController::ConversionAreaMaker mArea;
};

}  // namespace journal
