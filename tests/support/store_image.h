#pragma once

#include <string>

namespace ozu::dev {
class DevStore;
}

namespace ozu::test {

// Every table of the development server's store, its definition and its rows in rowid order, each
// cell as its type and its exact bytes: two images are equal only when the store holds the same.
std::string storeImage(dev::DevStore& store);

}  // namespace ozu::test
