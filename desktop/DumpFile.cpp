/*
 * Writes the engine's current state dump to a file, flushing before the stream is tested so that
 * late write errors count as failure.
 */
#include "desktop/DumpFile.h"

#include <cstdio>
#include <fstream>

#include "engine/core/StateDump.h"

namespace slicefield {

bool writeDumpFile(const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    if (out) {
        out << eng::stateDumpText();
        out.flush();
    }
    if (out) return true;
    std::fprintf(stderr, "slicefield: cannot write the dump '%s'\n", path.c_str());
    return false;
}

} // namespace slicefield
