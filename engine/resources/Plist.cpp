/*
 * Parses property list XML into a tree of PlistValue, and reads the brace strings that such lists
 * use for points, sizes and rectangles. parsePlist lets pugixml load the text, finds the first
 * element inside <plist> and hands it to readValue, which calls itself for the contents of
 * dictionaries and arrays. One bad value anywhere makes the whole parse return nothing, with the
 * reason in error when the caller gave a string for it. The brace readers are separate and work on
 * the text of a value already read.
 */
#include "engine/resources/Plist.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace eng {

namespace {

// Builds one value from an element and, through recursion, everything below it. A failure deeper
// down has already set error, so the callers just pass nullopt upwards.
std::optional<PlistValue> readValue(const pugi::xml_node& node, std::string* error, int depth) {
    // Bounds the recursion, and with it the stack a nested document can use. The root is at depth
    // 0, so depth 64 is still read and 65 is refused.
    if (depth > 64) {
        if (error) *error = "nested too deeply";
        return std::nullopt;
    }
    const std::string tag = node.name();
    PlistValue v;
    // Dates and data blocks are kept as their raw text, with kind String; nothing is decoded here.
    if (tag == "string" || tag == "date" || tag == "data") {
        v.kind = PlistValue::Kind::String;
        v.text = node.child_value();
    } else if (tag == "integer" || tag == "real") {
        v.kind = tag == "integer" ? PlistValue::Kind::Integer : PlistValue::Kind::Real;
        v.text = node.child_value();
        char* end = nullptr;
        v.number = std::strtod(v.text.c_str(), &end);
        // end stays at the start when strtod finds no number, as with empty text. The finite test
        // refuses "inf", "nan" and values too large for a double.
        if (end == v.text.c_str() || !std::isfinite(v.number)) {
            if (error) *error = "bad number \"" + v.text + "\"";
            return std::nullopt;
        }
    } else if (tag == "true" || tag == "false") {
        v.kind = PlistValue::Kind::Bool;
        v.boolean = tag == "true";
    } else if (tag == "dict") {
        v.kind = PlistValue::Kind::Dict;
        std::string key;
        bool haveKey = false;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            // Skips nodes that are not elements, such as comments, which may stand between a key
            // and its value.
            if (child.type() != pugi::node_element) continue;
            if (std::string(child.name()) == "key") {
                // The key waits here until the next value element takes it. If two keys follow
                // each other, the later one replaces the earlier.
                key = child.child_value();
                haveKey = true;
                continue;
            }
            if (!haveKey) {
                if (error) *error = "dict value without a key";
                return std::nullopt;
            }
            auto value = readValue(child, error, depth + 1);
            if (!value) return std::nullopt;
            // A key that occurs twice keeps its last value. Clearing haveKey afterwards makes a
            // second value without its own key an error.
            v.dict[key] = std::move(*value);
            haveKey = false;
        }
    } else if (tag == "array") {
        v.kind = PlistValue::Kind::Array;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            auto value = readValue(child, error, depth + 1);
            if (!value) return std::nullopt;
            v.array.push_back(std::move(*value));
        }
    } else {
        if (error) *error = "unknown element <" + tag + ">";
        return std::nullopt;
    }
    return v;
}

// Reads the numbers of a brace expression in order: "{{1,2},{3,4}}" gives 1 2 3 4.
std::vector<float> numbersIn(const std::string& text) {
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        // Braces and commas are treated as plain separators, so the nesting is not checked; the
        // callers tell a point from a rectangle by the count of numbers.
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        // Any other character must begin a number. If it does not, the result is an empty list,
        // which no caller accepts because they need 2 or 4 numbers.
        char* end = nullptr;
        const double d = std::strtod(p, &end);
        // A number that a float cannot hold would turn into infinity on the way.
        if (end == p || !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return {};
        out.push_back(static_cast<float>(d));
        p = end;
    }
    return out;
}

} // namespace

// Looks in dict alone, so a value of another kind, whose dict is empty, gives null. The pointer is
// into this value's own map and lasts no longer than that entry.
const PlistValue* PlistValue::find(const std::string& key) const {
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

std::optional<PlistValue> parsePlist(const std::string& xml, std::string* error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        if (error) *error = parsed.description();
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("plist");
    if (!root) {
        if (error) *error = "no <plist> element";
        return std::nullopt;
    }
    pugi::xml_node first = root.first_child();
    while (first && first.type() != pugi::node_element) first = first.next_sibling();
    if (!first) {
        if (error) *error = "empty <plist>";
        return std::nullopt;
    }
    return readValue(first, error, 0);
}

std::optional<Vec2> parsePlistPoint(const std::string& text) {
    auto n = numbersIn(text);
    if (n.size() != 2) return std::nullopt;
    return Vec2(n[0], n[1]);
}

std::optional<Size> parsePlistSize(const std::string& text) {
    auto n = numbersIn(text);
    if (n.size() != 2) return std::nullopt;
    return Size(n[0], n[1]);
}

std::optional<Rect> parsePlistRect(const std::string& text) {
    // The order is x, y, width, height: "{{2,4},{30,40}}" gives origin (2, 4) and size 30 by 40.
    auto n = numbersIn(text);
    if (n.size() != 4) return std::nullopt;
    return Rect(n[0], n[1], n[2], n[3]);
}

} // namespace eng
