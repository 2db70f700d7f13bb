#include "engine/render/SceneRenderer.h"

#include "engine/core/Director.h"
#include "engine/core/DrawOrder.h"
#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"

namespace hx {

void buildDrawList(Node* scene, DrawList& list) {
    list.clear();
    if (!scene) return;
    auto* asScene = dynamic_cast<Scene*>(scene);
    Node* content = asScene ? asScene->contentToDraw() : scene;
    static std::vector<DrawItem> items;
    collectDrawOrder(content, false, items);
    for (const DrawItem& item : items) item.node->draw(list, item.world, item.opacity);
    // A transition draws its cover over the scene it shows.
    if (content != scene) scene->draw(list, Affine::identity(), scene->getOpacity());
    // A scene's frame carries the overlay (the host's cards) on top.
    Director& director = Director::instance();
    if (!asScene || !director.isOverlayShowing()) return;
    collectDrawOrder(director.overlay(), false, items);
    for (const DrawItem& item : items) item.node->draw(list, item.world, item.opacity);
}

} // namespace hx
