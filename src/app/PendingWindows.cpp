/*
 * Opens the preferences window through its shared instance.
 */
#include "app/PendingWindows.h"

#include "dialogs/PreferencesWindow.h"

namespace app {

void PendingWindows::ShowPreferencesWindow() {
    dialogs::PreferencesWindow::Instance()->Show();
}

}  // namespace app
