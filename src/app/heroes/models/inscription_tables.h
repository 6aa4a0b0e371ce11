#pragma once

#include <vector>

namespace ozu {

// The inscription table. None ships with this client (the item table gives an item's row as
// `inscriptId`): a caller that has one installs it in the model.
class InscriptionTables {
public:
    virtual ~InscriptionTables() = default;
    // One row: its level and the item ids that belong to it.
    virtual int level(long long rowID) const = 0;
    virtual std::vector<long long> itemIDs(long long rowID) const = 0;
    // Row ids by kind, by level, and by both, in table order.
    virtual std::vector<long long> rowsOfKind(long long kind) const = 0;
    virtual std::vector<long long> rowsOfLevel(int level) const = 0;
    virtual std::vector<long long> rowsOfKindAndLevel(long long kind, int level) const = 0;
};

}  // namespace ozu
