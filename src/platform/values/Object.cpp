/*
 * Gives Object's virtual destructor its defaulted out-of-line definition.
 */
#include "platform/values/Object.h"

namespace platform {

Object::~Object() = default;

}  // namespace platform
