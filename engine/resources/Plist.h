#pragma once
// A small reader for XML property lists: dictionaries, arrays, strings, numbers and booleans,
// enough for the frame lists that texture packers write.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

struct PlistValue {
    enum class Kind { String, Integer, Real, Bool, Dict, Array };
    Kind kind = Kind::String;
    std::string text;  // strings, and numbers as written
    double number = 0;
    bool boolean = false;
    std::map<std::string, PlistValue> dict;
    std::vector<PlistValue> array;

    const PlistValue* find(const std::string& key) const;
    bool isDict() const { return kind == Kind::Dict; }
};

// The root value of the document, or nothing (with the reason in error) when the text is not
// a property list.
std::optional<PlistValue> parsePlist(const std::string& xml, std::string* error = nullptr);

// "{x,y}" and "{{x,y},{w,h}}" as frame lists write points, sizes and rectangles.
std::optional<Vec2> parsePlistPoint(const std::string& text);
std::optional<Size> parsePlistSize(const std::string& text);
std::optional<Rect> parsePlistRect(const std::string& text);

} // namespace eng
