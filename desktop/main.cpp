// slicefield: the desktop game, in a window or headless.
#include <cstdio>
#include <string>
#include <vector>

#include "desktop/CommandLine.h"
#include "desktop/HeadlessDriver.h"
#include "desktop/WindowLoop.h"

// Parses the arguments, then takes the first case that applies: a parse error, help, a list,
// headless, else the window. The runner's result becomes the exit status.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    slicefield::ParseResult parsed = slicefield::parseCommandLine(args);
    if (!parsed.error.empty()) {
        // Errors go to stderr with status 2, while requested help goes to stdout with 0.
        std::fprintf(stderr, "slicefield: %s\n%s", parsed.error.c_str(), slicefield::usageText().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(slicefield::usageText().c_str(), stdout);
        return 0;
    }
    if (parsed.options.listModes || parsed.options.listLanguages) {
        // With both list options set, only the modes are printed.
        std::fputs((parsed.options.listModes ? slicefield::playModeList() : slicefield::languageList()).c_str(), stdout);
        return 0;
    }
    if (parsed.options.headless) return slicefield::runHeadless(parsed.options);
    return slicefield::runWindow(parsed.options);
}
