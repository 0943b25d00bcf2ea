#pragma once

#include <string>

#include "platform/MessageDialog.h"

namespace platform {

// Everything modal the program shows passes through one presenter. The desktop installs one that
// shows real boxes; tests install a scripted one that records what was shown and answers from
// its script, so nothing blocks.
class ModalPresenter {
public:
    virtual ~ModalPresenter() = default;

    virtual void ShowMessage(const std::string& text) = 0;
    virtual MessageDialog::Choice ShowDialog(const MessageDialog& dialog) = 0;
    virtual void Beep() = 0;

    static ModalPresenter& Current();
    // Installs presenter (not owned); nullptr puts the default back.
    static void Install(ModalPresenter* presenter);
};

}  // namespace platform
