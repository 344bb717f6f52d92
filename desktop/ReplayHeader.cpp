/*
 * Turns the comment lines at the top of a script into a checked header, and a header back into
 * such lines. The first line that is not blank decides whether there is a header at all; each
 * later comment line is matched by its first word, until a command or the end of the text. Store
 * lines form a section with its own state. The first error ends the reading with its line number,
 * and no partial header is returned.
 */
#include "desktop/ReplayHeader.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "desktop/CommandLine.h"
#include "desktop/ParseNumber.h"
#include "desktop/TextLines.h"
#include "game/data/Languages.h"

namespace slicefield {

namespace {

using eng::StoredValue;

// No header line has more than three words that count; a fourth says it has too many.
std::vector<std::string> wordsOf(const std::string& s) { return firstWords(s, 4); }

std::string trimmed(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

bool isBlank(std::string_view s) { return s.find_first_not_of(" \t\r") == std::string_view::npos; }

// The text after the '#' of a comment line, or nothing for a line that is not a comment.
std::optional<std::string> commentBody(std::string_view line) {
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] != '#') return std::nullopt;
    return std::string(line.substr(first + 1));
}

bool parseSeed(const std::string& s, uint64_t& out) {
    // from_chars takes no sign or leading space for an unsigned type and reports overflow, and the
    // end check refuses leftovers, so "-1" and "12x" both fail while the full 64-bit range is
    // accepted.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

// One "# store {...}" line's key and value.
bool parseStoreEntry(const std::string& jsonText, std::string& key, StoredValue& value, std::string& why) {
    // JSON lets a key come twice and keeps the last; a store line that names its key twice has
    // been edited, and which of its values the game was played with cannot be told.
    std::size_t keys = 0;
    // Counts the keys of the outermost object, which the parser reports at depth 1; keys of nested
    // objects come deeper. Returning true keeps every element in the result.
    const auto countKeys = [&keys](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if (event == nlohmann::json::parse_event_t::key && depth == 1) ++keys;
        return true;
    };
    const nlohmann::json j = nlohmann::json::parse(jsonText, countKeys, false);
    // {"coin":1,"coin":2} parses to an object of size 1 but counts two keys, so it is caught here;
    // two different keys give size 2 and fall to the general refusal below.
    if (!j.is_discarded() && j.is_object() && j.size() == 1 && keys > 1) {
        why = "\"" + j.begin().key() + "\" twice in one store line";
        return false;
    }
    if (j.is_discarded() || !j.is_object() || j.size() != 1 || keys != 1) {
        why = "a store line holds one JSON object of one key";
        return false;
    }
    key = j.begin().key();
    const nlohmann::json& v = j.begin().value();
    // Whole numbers from zero up are parsed as unsigned, so those above the signed 64-bit maximum
    // are refused rather than wrapped to negative. Fractions, null, arrays and objects are refused
    // too.
    if (v.is_boolean()) {
        value = StoredValue{StoredValue::Kind::Bool, v.get<bool>() ? 1 : 0, {}};
    } else if (v.is_number_integer() && !(v.is_number_unsigned() && v.get<uint64_t>() > INT64_MAX)) {
        value = StoredValue{StoredValue::Kind::Integer, v.get<int64_t>(), {}};
    } else if (v.is_string()) {
        value = StoredValue{StoredValue::Kind::String, 0, v.get<std::string>()};
    } else {
        why = "the value of \"" + key + "\" is not true/false, a whole number or a string";
        return false;
    }
    return true;
}

// Reads one text: its counters and header are not reset, so each parse needs a new reader. The
// line functions return false through fail(), which has then set the error.
class HeaderReader {
public:
    ReplayHeaderParse read(const std::string& text) {
        TextLines lines(text);
        std::string_view line;
        bool first = true;
        while (lines.next(line)) {
            ++_lineNo;
            // Blank lines are counted before they are skipped, so that error lines match the
            // script; they are allowed even inside the store section.
            if (isBlank(line)) continue;
            const std::optional<std::string> body = commentBody(line);
            if (first) {
                first = false;
                if (!body || !startsReplay(*body)) return {};  // a plain script
                if (!readVersion(*body)) return failed();
                continue;
            }
            if (!body) break;  // the first command ends the header
            if (!readLine(*body)) return failed();
        }
        if (first) return {};
        // The section was still open when the header ended, so the error points at the line that
        // opened it, not at the last one read.
        if (_inStore) {
            _lineNo = _storeLine;
            fail("damaged store section: it has no \"# store end\" line");
            return failed();
        }
        ReplayHeaderParse result;
        result.header = _header;
        return result;
    }

private:
    static bool startsReplay(const std::string& body) {
        const auto w = wordsOf(body);
        return w.size() >= 2 && w[0] == "slicefield" && w[1] == "replay";
    }

    bool readVersion(const std::string& body) {
        const auto w = wordsOf(body);
        long version = 0;
        if (w.size() != 3 || !parseLong(w[2], version)) return fail("the replay line wants a version: \"# slicefield replay 1\"");
        if (version != kReplayVersion)
            return fail("replay version " + w[2] + " is not one this program reads (it reads version " +
                        std::to_string(kReplayVersion) + ")");
        _header.version = static_cast<int>(version);
        return true;
    }

    bool readLine(const std::string& body) {
        const auto w = wordsOf(body);
        if (w.empty()) return true;
        if (w[0] == "store") return readStore(body, w);
        if (_inStore) return fail("damaged store section: \"" + trimmed(body) + "\" is not a store line");
        if (w[0] == "seed") {
            uint64_t seed = 0;
            if (_header.seed) return fail("the seed is given twice");
            if (w.size() != 2 || !parseSeed(w[1], seed)) return fail("bad seed");
            _header.seed = seed;
        } else if (w[0] == "size") {
            // A width of zero means that no size has been read yet, as accepted sizes start at 64.
            if (_header.width) return fail("the size is given twice");
            if (w.size() != 2 || !parseFrameSize(w[1], _header.width, _header.height))
                return fail("bad size (want WxH, 64 to 8192)");
        } else if (w[0] == "lang") {
            if (!_header.lang.empty()) return fail("the language is given twice");
            if (w.size() != 2 || !languageCoded(w[1])) return fail(std::string("bad language (want one of ") + languageCodeList() + ")");
            _header.lang = w[1];
        } else if (w[0] == "start") {
            const auto& names = startScreens();
            if (!_header.start.empty()) return fail("the start screen is given twice");
            if (w.size() != 2 || std::find(names.begin(), names.end(), w[1]) == names.end())
                return fail("unknown start screen");
            _header.start = w[1];
        }
        // Any other comment in the header is free text.
        return true;
    }

    bool readStore(const std::string& body, const std::vector<std::string>& w) {
        if (w.size() >= 2 && w[1] == "begin") {
            long count = 0;
            // The open flag catches a begin inside a section; the store, which stays set after the
            // end line, catches one that follows it.
            if (_inStore || _header.store) return fail("damaged store section: a second \"# store begin\"");
            if (w.size() != 3 || !parseLong(w[2], count) || count < 0)
                return fail("damaged store section: \"# store begin\" wants the number of keys");
            if (count > kMostStoreKeys)
                return fail("damaged store section: " + w[2] + " keys; a game's store has at most " +
                            std::to_string(kMostStoreKeys));
            _inStore = true;
            _storeLine = _lineNo;
            _expected = count;
            // Set even when no keys are announced, so an empty store stays distinct from a header
            // without one.
            _header.store = StoreValues{};
            return true;
        }
        if (!_inStore) return fail("damaged store section: a store line outside \"# store begin\" ... \"# store end\"");
        if (w.size() == 2 && w[1] == "end") {
            _inStore = false;
            // Lines beyond the count are refused as they come, so a difference here means that
            // some are lacking.
            if (static_cast<long>(_header.store->size()) != _expected)
                return fail("damaged store section: " + std::to_string(_header.store->size()) + " keys where " +
                            std::to_string(_expected) + " were announced");
            return true;
        }
        std::string key, why;
        StoredValue value;
        // Cut from the body and not taken from the split words, since strings in the JSON can hold
        // spaces. What follows the word in ' store {"coin":120}' starts with a space, which the
        // parser skips.
        const std::string jsonText = body.substr(body.find("store") + 5);
        if (!parseStoreEntry(jsonText, key, value, why)) return fail("damaged store section: " + why);
        if (static_cast<long>(_header.store->size()) == _expected)
            return fail("damaged store section: more keys than the " + std::to_string(_expected) + " announced");
        // emplace keeps the first value and answers false for a repeated key, which
        // parseStoreEntry cannot notice because it sees one line at a time.
        if (!_header.store->emplace(key, value).second) return fail("damaged store section: \"" + key + "\" twice");
        return true;
    }

    bool fail(const std::string& why) {
        _error = "line " + std::to_string(_lineNo) + ": " + why;
        return false;
    }

    ReplayHeaderParse failed() const {
        ReplayHeaderParse r;
        r.error = _error;
        return r;
    }

    ReplayHeader _header;
    int _lineNo = 0;
    bool _inStore = false;
    int _storeLine = 0;
    long _expected = 0;
    std::string _error;
};

std::string storeLine(const std::string& key, const StoredValue& v) {
    nlohmann::json entry = nlohmann::json::object();
    switch (v.kind) {
    // Each kind is written as the JSON type that parseStoreEntry maps back to it. A bool is held
    // as a number, and written as one it would come back as an integer.
    case StoredValue::Kind::Bool: entry[key] = v.number != 0; break;
    case StoredValue::Kind::Integer: entry[key] = v.number; break;
    case StoredValue::Kind::String: entry[key] = v.text; break;
    }
    // A damaged store may hold bytes that are not UTF-8; they are written replaced rather than
    // failing the whole recording.
    return "# store " + entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

} // namespace

ReplayHeaderParse parseReplayHeader(const std::string& scriptText) { return HeaderReader().read(scriptText); }

// Fields that are unset are left out, and the key count goes before the entries for the reader to
// check against. The map keeps its keys sorted, so equal stores give equal text.
std::string formatReplayHeader(const ReplayHeader& h) {
    std::string out = "# slicefield replay " + std::to_string(h.version) + "\n";
    if (h.seed) out += "# seed " + std::to_string(*h.seed) + "\n";
    if (h.width > 0 && h.height > 0) out += "# size " + std::to_string(h.width) + "x" + std::to_string(h.height) + "\n";
    if (!h.lang.empty()) out += "# lang " + h.lang + "\n";
    if (!h.start.empty()) out += "# start " + h.start + "\n";
    if (h.store) {
        out += "# store begin " + std::to_string(h.store->size()) + "\n";
        for (const auto& [key, value] : *h.store) out += storeLine(key, value);
        out += "# store end\n";
    }
    return out;
}

} // namespace slicefield
