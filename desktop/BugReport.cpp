#include "desktop/BugReport.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace slicefield {

namespace {

namespace fs = std::filesystem;

bool writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();  // a full disk may only show when the last of it goes out
    return !out.fail();
}

std::string folderName(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char buf[64];
    std::strftime(buf, sizeof buf, "bug-%Y-%m-%d_%H-%M-%S", &local);
    return buf;
}

} // namespace

BugReportResult saveBugReport(const std::string& dataDir, std::time_t when, const std::string& replay,
                              const std::string& dump, const std::function<bool(const std::string&)>& writeScreenshot) {
    BugReportResult r;
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    // Two reports in one second get "-2", "-3"...
    const std::string base = folderName(when);
    fs::path folder = fs::path(dataDir) / base;
    for (int n = 2; fs::exists(folder, ec) && n < 100; ++n) folder = fs::path(dataDir) / (base + "-" + std::to_string(n));
    if (!fs::create_directory(folder, ec)) {
        r.error = "cannot make \"" + folder.string() + "\": " + (ec ? ec.message() : "it exists");
        return r;
    }
    r.folder = folder.string();
    if (!writeText(folder / "replay.txt", replay)) r.error = "cannot write replay.txt";
    else if (!writeText(folder / "dump.json", dump)) r.error = "cannot write dump.json";
    else if (!writeScreenshot((folder / "screenshot.png").string())) r.error = "cannot write screenshot.png";
    r.ok = r.error.empty();
    // A report with a part missing (a full disk) is no report: no half-made folder is left.
    if (!r.ok) {
        fs::remove_all(folder, ec);
        r.error += ec ? "; \"" + folder.string() + "\" is left as it is: " + ec.message() : "; nothing was kept";
        r.folder.clear();
    }
    return r;
}

} // namespace slicefield
