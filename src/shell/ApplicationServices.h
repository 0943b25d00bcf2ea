#pragma once

#include "prefs/RPreferences.h"

namespace shell {

// The application as its windows see it: what the application object gives each window it
// makes. A window reaches nothing else of the application, so a window can be made and tested
// with a stand-in. What the windows share besides (the menu bar, the pictures and the file
// types) lies beside this in the same layer.
class ApplicationServices {
public:
    virtual ~ApplicationServices() = default;

    // The preferences store of the run; nullptr until the application has opened it.
    virtual prefs::RPreferences* Preferences() const = 0;
    // From now on the application quits by itself once its last window has closed.
    virtual void QuitWithLastWindow() = 0;
    // Quits the application, which closes every window first.
    virtual void QuitApplication() = 0;
    // A default font or size for new entry text was chosen: each journal's window gives it to
    // the entry being written.
    virtual void DefaultTextStyleChosen() = 0;
};

}  // namespace shell
