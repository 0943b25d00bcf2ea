/*
 * Shows the dialog through the current presenter and returns the choice it reports.
 */
#include "platform/MessageDialog.h"

#include "platform/ModalPresenter.h"

namespace platform {

MessageDialog::Choice MessageDialog::ShowModal() const {
    return ModalPresenter::Current().ShowDialog(*this);
}

}  // namespace platform
