/*
 * Sends failures no user can act on to one process-wide sink held in a function-local static, and
 * to the standard error while that sink is empty.
 */
#include "platform/files/ErrorLog.h"

#include <iostream>
#include <utility>

namespace platform {

namespace {

ErrorLog::Sink& CurrentSink() {
    static ErrorLog::Sink sink;
    return sink;
}

}  // namespace

void ErrorLog::Report(const std::string& line) {
    if (const ErrorLog::Sink& sink = CurrentSink()) {
        sink(line);
        return;
    }
    std::cerr << "Quillory: " << line << '\n';
}

void ErrorLog::Install(Sink sink) {
    CurrentSink() = std::move(sink);
}

}  // namespace platform
