#pragma once
// Finds assets by name under the search paths (the generated asset folder first). Asset
// names are relative paths such as "image1.png", "fonts/ARI_NUMBLE.fnt", "sounds/button.wav".
#include <optional>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& getInstance();

    // Paths are searched in order. With no search path at all, names are taken relative to
    // the working directory.
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _paths; }

    // The full path of an asset name (absolute and normalised), or empty when it exists under no
    // search path. Absolute paths are returned normalised when the file exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    // Whole contents of an asset; nothing when it is missing or unreadable.
    std::optional<std::string> getStringFromFile(const std::string& name) const;
    std::optional<std::vector<unsigned char>> getDataFromFile(const std::string& name) const;

    // Folder part of a path, with its trailing slash ("fonts/x.fnt" -> "fonts/"), or empty.
    static std::string directoryOf(const std::string& path);
    static bool isAbsolutePath(const std::string& path);

private:
    std::vector<std::string> _paths;
};

} // namespace eng
