#include "app/LaunchLevel.h"

#include "app/Content.h"
#include "engine/core/Director.h"
#include "play/PlayScenes.h"

void openLevelAtLaunch(int level) {
    hx::Director::instance().post([level] {
        hx::Director::instance().post([level] {
            content::loadAll();
            if (hx::Scene* scene = createPlayScene(level)) hx::Director::instance().replaceScene(scene);
        });
    });
}
