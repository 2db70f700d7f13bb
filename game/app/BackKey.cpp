#include "app/BackKey.h"

#include "app/BaseScene.h"
#include "engine/action/Actions.h"
#include "engine/core/Director.h"

void onBackkeyPressed() {
    hx::Scene* scene = hx::Director::instance().getRunningScene();
    if (!scene) return;
    if (scene->getChildByName("LoadScene")) return;
    if (auto* map = scene->getChildByName<BaseScene>("LevelListScene")) {
        map->runAction(hx::Sequence::create({hx::DelayTime::create(0.05f),
                                             hx::CallFunc::create([map] { map->onKeyPressedDoing(); })}));
        return;
    }
    if (auto* play = scene->getChildByName<BaseScene>("GameScene")) play->onKeyPressedDoing();
}
