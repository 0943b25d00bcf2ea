/*
 * Sends message boxes and beeps to the current modal presenter, which decides how they appear.
 */
#include "platform/MessageBox.h"

#include "platform/ModalPresenter.h"

namespace platform {

void MessageBox::Show(const std::string& text) {
    ModalPresenter::Current().ShowMessage(text);
}

void MessageBox::Beep() {
    ModalPresenter::Current().Beep();
}

}  // namespace platform
