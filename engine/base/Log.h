#pragma once
// The platform log. Lines go to stderr; tests may install a sink to read them.
#include <functional>
#include <string>

namespace eng {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(const std::string& line)>;
// Replaces where lines go (nullptr restores stderr). Returns the previous sink.
LogSink setLogSink(LogSink sink);
// Silences stderr output (headless runs with --quiet); a sink still receives lines.
void setLogQuiet(bool quiet);

} // namespace eng
