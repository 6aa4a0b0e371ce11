#pragma once

#include <memory>

#include "app/common/ui/base_scene.h"

namespace ozu {

// The login scene. So far it opens the local databases, hands the crash dumps of earlier runs to
// the error log and shows its background; windows open over it.
class LoadingScene : public BaseScene {
public:
    LoadingScene(WindowManager& manager, bool changeAccount)
        : BaseScene(manager), changeAccount_(changeAccount) {}
    // On the installed context's window manager.
    static std::shared_ptr<LoadingScene> create(bool changeAccount);

    std::string sceneClassName() const override { return "LoadingScene"; }

    bool isChangeAccount() const { return changeAccount_; }
    // False until the databases were opened on entry.
    bool databasesOpened() const { return databasesOpened_; }

    void onEnterTransitionDidFinish() override;

private:
    bool changeAccount_;
    bool databasesOpened_ = false;
};

}  // namespace ozu
