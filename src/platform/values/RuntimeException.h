#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The framework's exception family. Program code raises these for programming faults
// (a missing object, an index outside a list, a value of the wrong kind); event handlers
// catch them at their boundary (see EventBoundary).
class RuntimeException : public std::runtime_error {
public:
    explicit RuntimeException(const std::string& message = {}, int errorNumber = 0)
        : std::runtime_error(message), mErrorNumber(errorNumber) {}

    std::string Message() const { return what(); }
    int ErrorNumber() const { return mErrorNumber; }
    virtual std::string TypeName() const { return "RuntimeException"; }

private:
    int mErrorNumber;
};

#define PLATFORM_EXCEPTION(Name)                                \
    class Name : public RuntimeException {                      \
    public:                                                     \
        using RuntimeException::RuntimeException;               \
        std::string TypeName() const override { return #Name; } \
    }

PLATFORM_EXCEPTION(NilObjectException);
PLATFORM_EXCEPTION(OutOfBoundsException);
PLATFORM_EXCEPTION(TypeMismatchException);
PLATFORM_EXCEPTION(IllegalCastException);
PLATFORM_EXCEPTION(FunctionNotFoundException);
PLATFORM_EXCEPTION(KeyNotFoundException);

#undef PLATFORM_EXCEPTION

}  // namespace platform
