#include "engine/resources/FileUtils.h"

#include <filesystem>
#include <system_error>

#include "engine/resources/FileRead.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
// The error_code overload reports a failed check as false instead of throwing. A folder is not a
// regular file, so its name does not resolve.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::path(path), ec);
}

// Absolute and normalised, so that one file always gets one name (the texture cache keys by it)
// and a path found once is never looked up under the search paths again: with a relative
// asset folder, "assets/fonts/page.png" would otherwise become "assets/assets/fonts/page.png".
std::string normalised(const std::string& path) {
    std::error_code ec;
    fs::path absolute = fs::absolute(fs::path(path), ec);
    // When absolute() fails, the path as given is still normalised, so "a/./b.png" becomes
    // "a/b.png" either way.
    return (ec ? fs::path(path) : absolute).lexically_normal().string();
}

// A file on disk under its normalised name, or a name that only the platform's file layer can
// open (on Android a relative name is an asset inside the APK, which no folder holds) as it is.
std::string found(const std::string& path) {
    if (isRegularFile(path)) return normalised(path);
    std::error_code ec;
    if (!FileUtils::isAbsolutePath(path) && !fs::exists(fs::path(path), ec) && files::canOpen(path)) return path;
    return {};
}

std::string joined(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}
} // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) { _paths = paths; }

void FileUtils::addSearchPath(const std::string& path, bool front) {
    // A folder put in front is searched first, so its files hide files of the same name in later
    // folders.
    if (front) _paths.insert(_paths.begin(), path);
    else _paths.push_back(path);
}

bool FileUtils::isAbsolutePath(const std::string& path) { return !path.empty() && path.front() == '/'; }

std::string FileUtils::directoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // The slash stays on so that a file name can be appended directly; "page.png" has no folder
    // and gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (isAbsolutePath(name)) return isRegularFile(name) ? normalised(name) : std::string();
    if (_paths.empty()) return found(name);
    for (const std::string& dir : _paths) {
        std::string candidate = found(joined(dir, name));
        if (!candidate.empty()) return candidate;
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

std::optional<std::string> FileUtils::getStringFromFile(const std::string& name) const {
    auto bytes = getDataFromFile(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<std::vector<unsigned char>> FileUtils::getDataFromFile(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) return std::nullopt;
    return files::readWhole(path);
}

} // namespace eng
