#pragma once
// Finds assets by name under the search paths (the generated asset folder first).
#include <optional>
#include <string>
#include <vector>

namespace eng {

class FileUtils {
public:
    static FileUtils& getInstance();

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return _paths; }

    // The full path of an asset name, or empty when it exists under no search path.
    // Absolute paths are returned as they are when the file exists.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;
    std::optional<std::string> getStringFromFile(const std::string& name) const;
    std::optional<std::vector<unsigned char>> getDataFromFile(const std::string& name) const;

private:
    std::vector<std::string> _paths;
};

} // namespace eng
