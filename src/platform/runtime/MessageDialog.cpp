/*
 * Hands the dialog, buttons included, to the current modal presenter.
 */
#include "platform/runtime/MessageDialog.h"

#include "platform/runtime/ModalPresenter.h"

namespace platform {

MessageDialog::Choice MessageDialog::ShowModal() const {
    return ModalPresenter::Current().ShowDialog(*this);
}

}  // namespace platform
