/*
 * Builds the exception by moving the name and parameters into the members that methodName and
 * methodParams return.
 */
#include "toolkit/messaging/PL2MethodNotFoundException.h"

#include <utility>

namespace toolkit {

PL2MethodNotFoundException::PL2MethodNotFoundException(std::string name,
                                                       std::vector<platform::Variant> params)
    : mMethodName(std::move(name)), mMethodParams(std::move(params)) {}

}  // namespace toolkit
