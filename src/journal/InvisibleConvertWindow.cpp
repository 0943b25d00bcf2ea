/*
 * The window owns its text area from construction until Close releases it; TextField hands the
 * area out and throws after that.
 */
#include "journal/InvisibleConvertWindow.h"

#include "journal/ModelTextArea.h"
#include "platform/RuntimeException.h"

namespace journal {

InvisibleConvertWindow::InvisibleConvertWindow() : mTextField(std::make_unique<ModelTextArea>()) {}

InvisibleConvertWindow::~InvisibleConvertWindow() = default;

StyledTextArea& InvisibleConvertWindow::TextField() {
    if (!mTextField) {
        throw platform::NilObjectException("The conversion window is closed.");
    }
    return *mTextField;
}

// Every later TextField call throws.
void InvisibleConvertWindow::Close() {
    mTextField.reset();
}

}  // namespace journal
