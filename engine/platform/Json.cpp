/*
 * Turns JSON text into a tree and back. ReadJson lets the library's event parser drive a
 * TreeBuilder, which keeps the open arrays and objects on its own stack, so nesting costs heap
 * rather than call stack. Finished values pass through Put into the innermost open container, or
 * into the root when none is open. A callback that returns false stops the parse, and ReadJson
 * then throws the failure the builder recorded; ParseJson turns that into a log line and nullopt.
 */
#include "engine/platform/Json.h"

#include <iterator>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"

namespace Engine {
namespace {

/// Builds the tree of a text from the reader's events. Members of an object are gathered in a
/// list and made into the object once it closes, so each key costs the same however many came
/// before it (inserting into the ordered object one by one compares with every key present).
class TreeBuilder {
public:
    explicit TreeBuilder(int maxDepth) : maxDepth(maxDepth) {}

    bool null() { return Put(Json(nullptr)); }
    bool boolean(bool v) { return Put(Json(v)); }
    bool number_integer(Json::number_integer_t v) { return Put(Json(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return Put(Json(v)); }
    bool number_float(Json::number_float_t v, const Json::string_t&) { return Put(Json(v)); }
    bool string(Json::string_t& v) { return Put(Json(std::move(v))); }
    bool binary(Json::binary_t& v) { return Put(Json::binary(std::move(static_cast<Json::binary_t::container_type&>(v)))); }
    bool start_object(std::size_t) { return Open(true); }
    bool key(Json::string_t& k) {
        // The key waits in its object's frame until Put uses it, even while a nested container is
        // being built above it.
        stack.back().key = std::move(k);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const Json::exception&) {
        if (!failure) failure = JsonReadError(false, position, maxDepth);
        return false;
    }

    std::optional<JsonReadError> failure;
    Json root;

private:
    using Members = std::vector<std::pair<std::string, Json>>;
    // One open container: an array fills `array`, an object fills `members` and `key`.
    struct Frame {
        bool isObject = false;
        Json array;
        Members members;
        std::string key;
    };

    bool Open(bool isObject) {
        // The stack holds the containers already open, so with maxDepth 2 the text [[1]] passes
        // and the third bracket of [[[1]]] is refused. Plain values are not counted.
        if (static_cast<int>(stack.size()) >= maxDepth) {
            failure = JsonReadError(true, 0, maxDepth);
            return false;
        }
        Frame& f = stack.emplace_back();
        f.isObject = isObject;
        if (!isObject) f.array = Json::array();
        return true;
    }

    bool Close() {
        // The frame leaves the stack before Put runs, so that Put sees the parent as the top and
        // not the container being closed.
        Frame f = std::move(stack.back());
        stack.pop_back();
        if (!f.isObject) return Put(std::move(f.array));
        Json object = Json::object();
        Json::object_t& map = *object.get_ptr<Json::object_t*>();
        // Building the ordered object from a range does not check for equal keys, so repeats have
        // to be gone by then.
        if (HasRepeatedKey(f.members)) f.members = WithoutRepeats(std::move(f.members));
        map = Json::object_t(std::make_move_iterator(f.members.begin()), std::make_move_iterator(f.members.end()));
        return Put(std::move(object));
    }

    bool Put(Json value) {
        if (stack.empty()) {
            root = std::move(value);
            return true;
        }
        Frame& top = stack.back();
        if (top.isObject)
            top.members.emplace_back(std::move(top.key), std::move(value));
        else
            top.array.get_ref<Json::array_t&>().push_back(std::move(value));
        return true;
    }

    bool HasRepeatedKey(const Members& members) {
        // Up to 8 members take at most 28 comparisons, which needs no hashing or allocation.
        if (members.size() <= 8) {
            for (std::size_t i = 1; i < members.size(); ++i)
                for (std::size_t j = 0; j < i; ++j)
                    if (members[i].first == members[j].first) return true;
            return false;
        }
        // The set is kept between objects to reuse its storage. Its views point into the members
        // of an earlier object, so it must be emptied before any lookup.
        seen.clear();
        seen.reserve(members.size());
        for (const auto& m : members)
            if (!seen.insert(m.first).second) return true;
        return false;
    }

    // The first place of each key, with the key's last value.
    static Members WithoutRepeats(Members members) {
        // For the members a=1, b=2, a=3 the result is a=3, b=2.
        Members out;
        out.reserve(members.size());  // no reallocation: the index below looks into out's keys
        std::unordered_map<std::string_view, std::size_t> place;
        for (auto& m : members) {
            if (const auto it = place.find(m.first); it != place.end()) {
                out[it->second].second = std::move(m.second);
                continue;
            }
            out.push_back(std::move(m));
            // The view must refer to the key inside `out`, because the one in `m` has just been
            // moved from.
            place.emplace(out.back().first, out.size() - 1);
        }
        return out;
    }

    int maxDepth;
    std::vector<Frame> stack;
    std::unordered_set<std::string_view> seen;
};

}  // namespace

JsonReadError::JsonReadError(bool tooDeep, std::size_t byte, int maxDepth)
    : std::runtime_error(tooDeep ? "nested deeper than " + std::to_string(maxDepth) + " levels"
                                 : "not valid JSON (at byte " + std::to_string(byte) + ")"),
      tooDeep(tooDeep),
      byte(byte) {}

Json ReadJson(std::string_view text, int maxDepth) {
    TreeBuilder builder(maxDepth);
    // The parse also fails when anything but whitespace follows the first value.
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) throw builder.failure.value_or(JsonReadError(false, 0, maxDepth));
    return std::move(builder.root);
}

std::optional<Json> ParseJson(std::string_view text, std::string_view what) {
    try {
        return ReadJson(text);
    } catch (const JsonReadError& e) {
        Log::Error("Could not read {0}: {1}", what, e.what());
        return std::nullopt;
    }
}

// The library's default error handler would throw on invalid UTF-8; an indent of -1 keeps the text
// on one line.
std::string DumpJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace Engine
