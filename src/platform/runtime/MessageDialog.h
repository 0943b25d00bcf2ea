#pragma once

#include <string>

namespace platform {

// A modal question: a message, an explanation, an icon and up to three buttons with captions of
// the caller's choosing. Shown through the installed ModalPresenter.
class MessageDialog {
public:
    enum class IconKind { Note, Caution, Stop, Question };
    enum class Choice { Action, Cancel, Alternate };

    struct Button {
        std::string Caption;
        bool Visible = false;
        bool Default = false;
        bool Cancel = false;
    };

    std::string Title;
    std::string Message;
    std::string Explanation;
    IconKind Icon = IconKind::Note;
    Button ActionButton{"OK", true, true, false};
    Button CancelButton{"Cancel", false, false, true};
    Button AlternateActionButton{"Don't Save", false, false, false};

    // Shows the dialog and returns the button that closed it.
    Choice ShowModal() const;
};

}  // namespace platform
