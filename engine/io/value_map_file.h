#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// Reads a dictionary file (an XML or binary property list whose root is a dictionary) found
// through the search paths. Strings stay strings, numbers become numbers, nested dictionaries
// and arrays keep their shape. A missing or unreadable file, or a root that is not a dictionary,
// gives an empty object.
nlohmann::json readValueMapFile(const std::string& filename);

// The same from the file's bytes.
nlohmann::json parseValueMap(const std::string& data);

}  // namespace engine
