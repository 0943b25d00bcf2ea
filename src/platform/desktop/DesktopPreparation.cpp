#include "platform/desktop/DesktopPreparation.h"

#include <pthread.h>
#include <sched.h>

#include <QFontDatabase>
#include <QStringList>

namespace platform {

namespace {

// A thread just started may wait behind the thread that started it, on its core, while other
// cores idle; kept off that core, it runs beside it.
void KeepOffThisCore(std::jthread& thread) {
    cpu_set_t allowed;
    const int here = sched_getcpu();
    if (here < 0 || sched_getaffinity(0, sizeof(allowed), &allowed) != 0 ||
        CPU_COUNT(&allowed) < 2 || !CPU_ISSET(here, &allowed)) {
        return;
    }
    CPU_CLR(here, &allowed);
    pthread_setaffinity_np(thread.native_handle(), sizeof(allowed), &allowed);
}

}  // namespace

DesktopPreparation::DesktopPreparation() : mFontDatabase(&LoadFontDatabase) {
    KeepOffThisCore(mFontDatabase);
}

void DesktopPreparation::LoadFontDatabase() {
    QFontDatabase::families();
}

}  // namespace platform
