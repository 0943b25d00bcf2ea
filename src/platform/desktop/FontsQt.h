#pragma once

#include <QFont>
#include <QPaintDevice>
#include <string>

namespace platform {

// Turns the program's font names into installed fonts. "System" is the application font and
// "SmallSystem" about 85 % of it; size 0 stands for the application font's size; "Times" and
// "Helvetica" become the installed serif and sans-serif families.
class FontsQt {
public:
    // A font `size` screen pixels high.
    static QFont Resolve(const std::string& name, double size, bool bold, bool italic,
                         bool underline);
    // A font `size` pixels of device high (points on a printer page set to 72 dpi).
    static QFont Resolve(const std::string& name, double size, bool bold, bool italic,
                         bool underline, const QPaintDevice& device);
    // The application font's size in screen pixels.
    static double SystemSize();
};

}  // namespace platform
