/*
 * Turns a property list into a JSON object by way of libplist. readValueMapFile fetches the bytes,
 * parseValueMap parses them and checks the root, and convert copies the tree node by node. The
 * result holds no pointers into the plist, so the plist is freed before returning.
 */
#include "engine/io/value_map_file.h"

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>

#include "engine/io/file_utils.h"

namespace engine {

namespace {

// The root has depth 0, so a container at depth 64 still keeps its shape but its children become
// null. Keys and array positions stay in place.
nlohmann::json convert(plist_t node, int depth) {
    // Property lists can nest without bound; a hostile file must not exhaust the stack.
    if (!node || depth > 64) return nullptr;
    switch (plist_get_node_type(node)) {
        case PLIST_DICT: {
            nlohmann::json obj = nlohmann::json::object();
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            for (;;) {
                char* key = nullptr;
                plist_t value = nullptr;
                plist_dict_next_item(node, it, &key, &value);
                // A null key is how the iteration signals its end.
                if (!key) break;
                obj[key] = convert(value, depth + 1);
                // The key is a copy owned by the caller, unlike value, which belongs to the tree
                // and must not be freed here.
                std::free(key);
            }
            // The iterator is a separate allocation that plist_free does not cover.
            std::free(it);
            return obj;
        }
        case PLIST_ARRAY: {
            nlohmann::json arr = nlohmann::json::array();
            uint32_t n = plist_array_get_size(node);
            for (uint32_t i = 0; i < n; ++i) arr.push_back(convert(plist_array_get_item(node, i), depth + 1));
            return arr;
        }
        case PLIST_STRING: {
            char* s = nullptr;
            plist_get_string_val(node, &s);
            std::string out = s ? s : "";
            std::free(s);
            return out;
        }
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return b != 0;
        }
        case PLIST_UINT: {
            // Integers are stored as 64 bits; negative ones come back as their two's complement.
            uint64_t v = 0;
            plist_get_uint_val(node, &v);
            // The signed type matters: a stored 2^64 - 5 becomes -5 instead of a huge unsigned
            // number.
            return static_cast<int64_t>(v);
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            return d;
        }
        // Dates and raw data have no JSON counterpart and end here as null.
        default:
            return nullptr;
    }
}

}  // namespace

nlohmann::json parseValueMap(const std::string& data) {
    plist_t root = nullptr;
    // The parser takes a 32-bit length; a larger size would be cut by the cast below.
    if (data.empty() || data.size() > UINT32_MAX) return nlohmann::json::object();
    plist_from_memory(data.data(), static_cast<uint32_t>(data.size()), &root);
    if (!root) return nlohmann::json::object();
    nlohmann::json out =
        plist_get_node_type(root) == PLIST_DICT ? convert(root, 0) : nlohmann::json::object();
    plist_free(root);
    return out;
}

nlohmann::json readValueMapFile(const std::string& filename) {
    auto data = FileUtils::getInstance().readFile(filename);
    return data ? parseValueMap(*data) : nlohmann::json::object();
}

}  // namespace engine
