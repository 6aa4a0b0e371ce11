#pragma once

#include <functional>
#include <vector>

#include "app/model/base_model.h"

namespace ozu {

// The incubus stages: the fights left and bought and the fights made per stage.
class Incubus : public BaseModel {
public:
    using Callback = std::function<void(error)>;
    struct Info {
        long long id = 0;
        long long count = 0;
    };

    explicit Incubus(ModelContext& context);

    void loadIncubusInfos(Callback callback = {});
    void buyTimes(Callback callback = {});
    // Calls back with the sweep's award list: one list of {item_id, item_num}, one per item id.
    void sweep(const nlohmann::json& params, std::function<void(const nlohmann::json& awards)> callback = {});
    Info* getInfoById(long long incubusId);

    long long times = 0;
    long long buyPre = 0;
    std::vector<Info> infos;
};

}  // namespace ozu
