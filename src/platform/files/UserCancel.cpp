/*
 * Keeps one process-wide query. An empty function answers false without being called.
 */
#include "platform/files/UserCancel.h"

#include <utility>

namespace platform {

namespace {
std::function<bool()> gQuery;
}  // namespace

bool UserCancel::Requested() {
    return gQuery && gQuery();
}

void UserCancel::Install(std::function<bool()> query) {
    gQuery = std::move(query);
}

}  // namespace platform
