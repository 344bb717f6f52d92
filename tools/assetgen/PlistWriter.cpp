/*
 * Builds the XML text of a sprite-frame list in memory and writes text to disk. plistText() sorts
 * the frames, then emits a frames dictionary and a metadata dictionary, passing keys and string
 * values through the escaping helpers. writeTextFile() is independent of the format and creates
 * the parent folder first.
 */
#include "tools/assetgen/PlistWriter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "tools/assetgen/Picture.h"

namespace assetgen {

namespace {

// Works one character at a time and doesn't rescan its output, so an ampersand it has just added
// isn't escaped again: a<b&c becomes a&lt;b&amp;c. Quotes stay as they are, since the results go
// into element text and not into attributes.
std::string escapeXml(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string key(const std::string& k) { return "<key>" + escapeXml(k) + "</key>"; }
std::string str(const std::string& v) { return "<string>" + escapeXml(v) + "</string>"; }

} // namespace

std::string plistText(const std::vector<PlistFrame>& frames, const std::string& textureFileName, int textureWidth,
                      int textureHeight) {
    // Sorts pointers, so the caller's list keeps its order and no frame is copied. Output then
    // doesn't depend on the input order as long as names are unique.
    std::vector<const PlistFrame*> sorted;
    for (const auto& f : frames) sorted.push_back(&f);
    std::sort(sorted.begin(), sorted.end(), [](const PlistFrame* a, const PlistFrame* b) { return a->name < b->name; });

    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";
    out += "<plist version=\"1.0\">\n<dict>\n";
    out += "    " + key("frames") + "\n    <dict>\n";
    for (const PlistFrame* f : sorted) {
        // A frame at (10,20) sized 30 by 40 gives the size {30,40} and the frame
        // {{10,20},{30,40}}.
        const std::string size = "{" + std::to_string(f->width) + "," + std::to_string(f->height) + "}";
        out += "        " + key(f->name) + "\n        <dict>\n";
        out += "            " + key("frame") + "\n            " +
               str("{{" + std::to_string(f->x) + "," + std::to_string(f->y) + "}," + size + "}") + "\n";
        out += "            " + key("offset") + "\n            " + str("{0,0}") + "\n";
        out += "            " + key("rotated") + "\n            <false/>\n";
        out += "            " + key("sourceColorRect") + "\n            " + str("{{0,0}," + size + "}") + "\n";
        out += "            " + key("sourceSize") + "\n            " + str(size) + "\n";
        out += "        </dict>\n";
    }
    out += "    </dict>\n";
    out += "    " + key("metadata") + "\n    <dict>\n";
    out += "        " + key("format") + "\n        <integer>2</integer>\n";
    out += "        " + key("realTextureFileName") + "\n        " + str(textureFileName) + "\n";
    out += "        " + key("size") + "\n        " +
           str("{" + std::to_string(textureWidth) + "," + std::to_string(textureHeight) + "}") + "\n";
    out += "        " + key("textureFileName") + "\n        " + str(textureFileName) + "\n";
    out += "    </dict>\n</dict>\n</plist>\n";
    return out;
}

bool writeTextFile(const std::string& path, const std::string& text) {
    if (!ensureParentDir(path)) return false;
    // Binary mode keeps the \n line ends the same on every platform.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    // Buffered text may reach the disk only here, so the stream is tested after the close; an
    // earlier test could miss a full disk.
    f.close();
    if (!f) {
        std::fprintf(stderr, "slicefield-assets: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace assetgen
