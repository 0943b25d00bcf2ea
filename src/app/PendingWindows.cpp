#include "app/PendingWindows.h"

#include "platform/MessageBox.h"

namespace app {

void PendingWindows::ShowPreferencesWindow() {
    platform::MessageBox::Show("The preferences are not available in this version.");
}

}  // namespace app
