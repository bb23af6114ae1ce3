#include "screens/role/latest_sprite.h"

#include <any>

#include "engine/io/assets.h"
#include "framework/debug.h"
#include "framework/resource_item.h"
#include "resources/center/resource_center.h"

namespace Korvane {
namespace {

struct Pending {
    engine::Ref<engine::ui::Image> image;
    std::weak_ptr<uint64_t> generation;
    uint64_t mine = 0;
};

void OnLoaded(engine::Object* obj, const std::string& name, const ResourceItemPtr&, const ResourceArgs& args) {
    const auto* pending = args.empty() ? nullptr : std::any_cast<Pending>(&args[0]);
    if (!pending) return;
    const auto generation = pending->generation.lock();
    engine::ui::Image* image = pending->image.get();
    auto* sprite = dynamic_cast<engine::SpriteAsset*>(obj);
    if (!sprite) Debug::LogError("resource load fail: " + name);
    // A load overtaken by a newer one is dropped: the newer choice stays on the image.
    if (sprite && generation && *generation == pending->mine && image) {
        image->set_sprite(sprite);
        image->set_enabled(true);
    }
    // The image holds the sprite from now on; the scene storage keeps no count of its own.
    if (obj && ResourceCenter::CheckInstanceExist())
        ResourceCenter::Instance()->RemoveResourceFromResourceTable(name, EStorageType::STORAGE_SCENE);
}

}  // namespace

void LatestSprite::Load(engine::ui::Image* image, const std::string& path) {
    const uint64_t mine = ++*generation_;
    if (!image || path.empty()) return;
    ResourceCenter* centre = ResourceCenter::Instance();
    if (!centre) return;
    image->set_enabled(false);
    auto item = ResourceItem::Make(path, EResourceType::RES_SPRITE, EStorageType::STORAGE_SCENE, true, true);
    centre->LoadSingleResource(item, LoadingFinishedDelegate::Static(&OnLoaded), {},
                               ResourceArgs{Pending{engine::Ref<engine::ui::Image>(image), generation_, mine}});
}

}  // namespace Korvane
