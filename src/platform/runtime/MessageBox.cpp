/*
 * Both calls go to whichever modal presenter is current, so an installed one decides how they
 * appear.
 */
#include "platform/runtime/MessageBox.h"

#include "platform/runtime/ModalPresenter.h"

namespace platform {

void MessageBox::Show(const std::string& text) {
    ModalPresenter::Current().ShowMessage(text);
}

void MessageBox::Beep() {
    ModalPresenter::Current().Beep();
}

}  // namespace platform
