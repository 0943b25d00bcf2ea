#pragma once

namespace toolkit {

// The text views as the layers below them meet them: the class registry, which learns their
// factories, and the application, which lets their process-wide state go when it quits.
class PL2TextClasses {
public:
    // Supplies the factories of "PL2TextField", "PL2StaticTextView" and "PL2ClickToEditField" to
    // the registry's default list, to be filed by the application's set-up, and adds the text
    // fields' drag-scrolling pace and the labels' shared editor to what the application lets go
    // when it quits. Runs before the set-up.
    static void install();
};

}  // namespace toolkit
