/*
 * Wires an existing MapController, the scene's MinimapController and a newly made
 * LargeMapController to a small set of world and interface objects, and hands back pointers to
 * those a test moves or measures. The race scene must be built first, because the minimap
 * controller is fetched from its instance and used at once. The large map is assembled on an
 * inactive object and switched on last, when its references are complete. Its image shows 1000
 * world units on 800 x 600, so one unit is 0.8 across and 0.6 up.
 */
#pragma once
// The minimap's world objects and both map controllers, built beside a race scene: a forward
// camera of 90 degrees at the origin, a 1000 x 1000 map picture lying flat around the origin, an
// 800 x 600 map image in a 400 x 300 scroll view.
#include "engine/graphics/Sprite.h"
#include "engine/objects/Objects.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "race/LargeMapController.h"
#include "race/MapController.h"
#include "race/MinimapController.h"

namespace MapRig {

using namespace Vexor::Drivora2;

// Pointers to objects that the scene holds; the struct owns none of them, so it has to be built
// anew whenever the scene is.
struct Maps {
    MinimapController* minimap = nullptr;
    LargeMapController* large = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::RectTransform* panel = nullptr;
    Engine::Image* image = nullptr;
    Engine::GameObject* content = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* marker = nullptr;
};

// A null parent makes a root object; otherwise the new object becomes the parent's child.
inline Engine::RectTransform& Rect(const std::string& name, Engine::GameObject* parent, Engine::Vector2 size) {
    Engine::GameObject& object = parent ? parent->CreateChild(name) : Engine::GameObject::Create(name);
    Engine::RectTransform& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetSizeDelta(size);
    return rect;
}

/// Gives the world controller its minimap objects, the scene's minimap its panel, and makes the large map.
inline Maps Build(MapController& map) {
    Maps made;
    map.MyIcon = Engine::Ref<Engine::GameObject>(Engine::GameObject::Create("MyIcon"));
    Engine::GameObject& enemy = Engine::GameObject::Create("EnemyIcon");
    // The two children are looked up by these names to tell a boss's icon from an ordinary one, so
    // the spelling matters.
    enemy.CreateChild("Enemy Icon");
    enemy.CreateChild("Enemy Icon Boss");
    map.EnemyIcon = Engine::Ref<Engine::GameObject>(enemy);
    map.StartIcon = Engine::Ref<Engine::GameObject>(Engine::GameObject::Create("StartIcon"));
    map.FinishIcon = Engine::Ref<Engine::GameObject>(Engine::GameObject::Create("FinishIcon"));
    Engine::GameObject& lines = Engine::GameObject::Create("Lines");
    // The track line gets a parent of its own because the lines of sub-tracks are added beside it
    // as siblings, and the tests count that parent's children.
    map.TrackLine = Engine::Ref<Engine::LineRenderer>(lines.CreateChild("TrackLine").AddComponent<Engine::LineRenderer>());
    Engine::GameObject& holder = Engine::GameObject::Create("CameraMinimap");
    made.camera = &holder.CreateChild("Camera").AddComponent<Engine::Camera>();
    // With 90 degrees and an aspect of 1, the view's half width equals the distance: at 10 units
    // ahead it reaches 10 to either side.
    made.camera->SetFieldOfView(90.0f);
    made.camera->SetAspect(1.0f);
    // The controller is given the holder, not the camera, so moving the holder carries the camera
    // along as its child.
    map.CameraMinimap = Engine::Ref<Engine::GameObject>(holder);
    Engine::GameObject& picture = Engine::GameObject::Create("MinimapTextures");
    // A quarter turn about x lays the upright sprite into the ground plane.
    picture.SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    Engine::SpriteRenderer& sprite = picture.AddComponent<Engine::SpriteRenderer>();
    sprite.SetSprite(Engine::Sprite::Create("map", 1000.0f, 1000.0f, 1.0f));
    map.MinimapTextures = Engine::Ref<Engine::SpriteRenderer>(sprite);

    made.minimap = MinimapController::Instance();
    // Half of this panel's side is 50, the radius that bounds the pick-up icons.
    made.panel = &Rect("minimap", nullptr, {100.0f, 100.0f});
    made.minimap->minimap = Engine::Ref<Engine::RectTransform>(*made.panel);

    Engine::GameObject& largeObject = Engine::GameObject::Create("LargeMapController");
    largeObject.SetActive(false);
    LargeMapController& large = largeObject.AddComponent<LargeMapController>();
    made.content = &largeObject.CreateChild("content");
    Engine::RectTransform& view = Rect("scroll", made.content, {400.0f, 300.0f});
    made.scroll = &view.GetGameObject().AddComponent<Engine::ScrollRect>();
    Engine::RectTransform& image = Rect("imgMinimap", &view.GetGameObject(), {800.0f, 600.0f});
    made.image = &image.GetGameObject().AddComponent<Engine::Image>();
    // The image is twice the view's size in both directions, so there is room to scroll either
    // way.
    made.scroll->SetContent(&image);
    made.marker = &Rect("markIconPlayer", &image.GetGameObject(), {10.0f, 10.0f});
    large.scrollMinimap = Engine::Ref<Engine::ScrollRect>(*made.scroll);
    large.markIconPlayer = Engine::Ref<Engine::RectTransform>(*made.marker);
    large.imgMinimap = Engine::Ref<Engine::Image>(*made.image);
    large.content = Engine::Ref<Engine::GameObject>(*made.content);
    largeObject.SetActive(true);
    made.large = &large;
    return made;
}

}  // namespace MapRig
