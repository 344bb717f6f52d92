#pragma once
// F12 in the window: a bug report in the data folder, a folder named by the date and time
// ("bug-2026-12-25_14-03-27") holding the replay of the game so far (replay.txt), a screenshot
// (screenshot.png) and the state dump (dump.json) of the same frame. The replay run headless
// ends on that frame with that dump. A report that cannot be written whole (a full disk)
// leaves no folder behind.
#include <ctime>
#include <functional>
#include <string>

namespace slicefield {

struct BugReportResult {
    bool ok = false;
    std::string folder;  // where it went
    std::string error;   // what failed
};

// `writeScreenshot` writes the PNG to the path it is given; `when` names the folder (local time).
BugReportResult saveBugReport(const std::string& dataDir, std::time_t when, const std::string& replay,
                              const std::string& dump, const std::function<bool(const std::string&)>& writeScreenshot);

} // namespace slicefield
