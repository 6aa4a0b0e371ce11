#pragma once

#include <memory>

#include "engine/scene/scene.h"

namespace ozu {

// The login scene. So far it opens the local databases, hands the crash dumps of earlier runs to
// the error log and shows its background.
class LoadingScene : public engine::Scene {
public:
    explicit LoadingScene(bool changeAccount) : changeAccount_(changeAccount) {}
    static std::shared_ptr<LoadingScene> create(bool changeAccount);

    bool isChangeAccount() const { return changeAccount_; }
    // False until the databases were opened on entry.
    bool databasesOpened() const { return databasesOpened_; }

    void onEnterTransitionDidFinish() override;

private:
    bool changeAccount_;
    bool databasesOpened_ = false;
};

}  // namespace ozu
