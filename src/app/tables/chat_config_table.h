#pragma once

#include <cstdint>
#include <map>

#include "app/tables/table_parser.h"

namespace ozu {

// Which chat channels are kept on the device and how many rows each keeps, by channel number.
class ChatConfigTable {
public:
    explicit ChatConfigTable(const TableParser& parser);

    // 1 when the channel's lines are kept; 0 for a channel the table lacks.
    int isRecordOpen(int64_t channel) const;
    // The most rows the channel keeps; 0 for a channel the table lacks.
    int64_t maxRecordNum(int64_t channel) const;

private:
    struct Row {
        int recordOpen = 0;
        int64_t maxRecord = 0;
    };
    std::map<int64_t, Row> rows_;
};

}  // namespace ozu
