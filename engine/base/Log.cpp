/*
 * Formats each message into one line and passes it to the sink, or to stderr when there is none.
 */
#include "engine/base/Log.h"
#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace eng {

namespace {
std::mutex g_mutex;
LogSink g_sink;
bool g_quiet = false;

void emit(const char* prefix, const char* format, va_list args) {
    char buf[2048];
    // Text beyond 2047 characters is cut off.
    vsnprintf(buf, sizeof buf, format, args);
    std::string line = std::string(prefix) + buf;
    // The lock is held while the sink runs and is not recursive, so a sink must not log or call
    // setLogSink itself.
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_sink) g_sink(line);
    else if (!g_quiet) std::fprintf(stderr, "%s\n", line.c_str());
}
} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit("", format, args);
    va_end(args);
}

void logWarning(const char* format, ...) {
    va_list args;
    va_start(args, format);
    emit("warning: ", format, args);
    va_end(args);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    LogSink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

void setLogQuiet(bool quiet) { g_quiet = quiet; }

} // namespace eng
