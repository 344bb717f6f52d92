#pragma once
// The state dump written to a file, for the headless driver, the window and the library.
#include <string>

namespace slicefield {

// False, after saying so on stderr, when the file cannot be written.
bool writeDumpFile(const std::string& path);

} // namespace slicefield
