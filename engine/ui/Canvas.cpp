/*
 * Works out how large a canvas unit is on the screen and moves the canvas's transform to match.
 * PixelRect gives the pixels covered, ScaleFactor turns them into pixels per unit, and Size and
 * UpdatePlacement build on both. Point and ray conversions go through the camera when there is
 * one, and otherwise treat world x and y as pixels. The constructors and the destructor keep a
 * shared list of the canvases that exist.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UIRect.h"

namespace engine {

void Fields<Canvas>::Declare(TypeBuilder<Canvas>& type) {
    type.Field("camera", &Canvas::camera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchMode", &Canvas::matchMode)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor)
        .Field("sortingOrder", &Canvas::sortingOrder);
}

namespace {

// Never freed: a canvas that outlives the others at exit still finds it.
std::vector<Canvas*>& Everyone() {
    static auto* all = new std::vector<Canvas*>();
    return *all;
}

} // namespace

Canvas::Canvas() { Everyone().push_back(this); }

// Copies every scene-set field: one added to the class belongs here too.
Canvas::Canvas(const Canvas& other)
    : Component(other), camera(other.camera), planeDistance(other.planeDistance), scaleMode(other.scaleMode),
      referenceResolution(other.referenceResolution), matchMode(other.matchMode),
      matchWidthOrHeight(other.matchWidthOrHeight), scaleFactor(other.scaleFactor), sortingOrder(other.sortingOrder) {
    Everyone().push_back(this);
}

Canvas::~Canvas() {
    // Both constructors register the canvas, so the search finds it; erasing at end() would be
    // undefined.
    std::vector<Canvas*>& all = Everyone();
    all.erase(std::find(all.begin(), all.end(), this));
}

// This is the live list, so creating or destroying a canvas while walking it invalidates the walk.
const std::vector<Canvas*>& Canvas::All() { return Everyone(); }

void Canvas::OnCreate() {
    if (!GetComponent<UIRect>()) sceneObject().AddComponent<UIRect>();
    UpdatePlacement();
}

Camera* Canvas::GetCamera() const { return camera.Get(); }

bool Canvas::IsRoot() const {
    // Starts at the parent, as the canvas's own component must not count against it.
    for (const Transform* t = transform().Parent(); t; t = t->Parent())
        if (t->sceneObject().GetComponent<Canvas>()) return false;
    return true;
}

Rect Canvas::PixelRect() const {
    const float sw = static_cast<float>(Input::ScreenWidth());
    const float sh = static_cast<float>(Input::ScreenHeight());
    if (const Camera* cam = GetCamera())
        return {cam->viewport.x * sw, cam->viewport.y * sh, cam->PixelWidth(), cam->PixelHeight()};
    return {0.0f, 0.0f, sw, sh};
}

float Canvas::ScaleFactor() const {
    // The floor keeps Size from dividing by zero.
    if (scaleMode == ScaleMode::ConstantPixelSize) return std::max(scaleFactor, 1e-4f);
    const Rect pixels = PixelRect();
    // For 1080 x 1440 pixels and a 540 x 960 reference, sx is 2 and sy 1.5: Expand takes 1.5 (a
    // 720 x 960 canvas), Shrink takes 2 (540 x 720). The floors of 1 keep a zero size out of the
    // division and the logarithms.
    const float sx = std::max(pixels.width, 1.0f) / std::max(referenceResolution.x, 1.0f);
    const float sy = std::max(pixels.height, 1.0f) / std::max(referenceResolution.y, 1.0f);
    switch (matchMode) {
    case MatchMode::Expand: return std::min(sx, sy);
    case MatchMode::Shrink: return std::max(sx, sy);
    case MatchMode::MatchWidthOrHeight: break;
    }
    // Blended in log space, so that halving one side and doubling the other cancel out.
    const float match = Maths::Clamp01(matchWidthOrHeight);
    // With sx 2, sy 0.5 and match 0.5, the logs 1 and -1 average to 0, a scale of 1.
    return std::exp2(Maths::LerpUnclamped(std::log2(sx), std::log2(sy), match));
}

Vec2 Canvas::Size() const {
    const Rect pixels = PixelRect();
    const float scale = ScaleFactor();
    return {pixels.width / scale, pixels.height / scale};
}

void Canvas::UpdatePlacement() const {
    if (!IsRoot()) return;
    Transform& t = transform();
    Vec3 position;
    Quat rotation;
    float worldPerUnit = ScaleFactor();
    if (const Camera* cam = GetCamera()) {
        const Transform& view = cam->transform();
        rotation = view.Rotation();
        position = view.Position() + view.Forward() * planeDistance;
        // The world height in view at planeDistance: at 60 degrees and 100 units, 2 * 100 * tan(30
        // degrees), about 115.5.
        const float viewHeight = cam->projection == Camera::Projection::Orthographic
                                     ? 2.0f * cam->orthographicSize
                                     : 2.0f * planeDistance * std::tan(cam->fieldOfView * 0.5f * Maths::Deg2Rad);
        // Pixels per unit times world units per pixel: scale 2 with 115.5 over 1920 pixels gives
        // about 0.12, so 960 units span the view.
        worldPerUnit *= viewHeight / std::max(PixelRect().height, 1.0f);
    } else {
        const Rect pixels = PixelRect();
        position = {pixels.x + pixels.width * 0.5f, pixels.y + pixels.height * 0.5f, 0.0f};
    }
    t.SetPosition(position);
    t.SetRotation(rotation);
    // A root canvas may still have a parent, whose scale is divided out: 0.5 under a parent at 2
    // needs a local 0.25. A zero parent axis leaves the value undivided.
    const Vec3 parentScale = t.Parent() ? t.Parent()->LossyScale() : Vec3::One();
    auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
    t.SetLocalScale({divide(worldPerUnit, parentScale.x), divide(worldPerUnit, parentScale.y),
                     divide(worldPerUnit, parentScale.z)});
}

Vec2 Canvas::WorldToScreenPoint(Vec3 world) const {
    if (const Camera* cam = GetCamera()) {
        const Vec3 screen = cam->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    return {world.x, world.y};
}

Ray Canvas::ScreenPointToRay(Vec2 screen) const {
    if (const Camera* cam = GetCamera()) return cam->ScreenPointToRay({screen.x, screen.y, 0.0f});
    return {{screen.x, screen.y, 0.0f}, Vec3::Forward()};
}

bool Canvas::ScreenPointToPlane(Vec2 screen, const Transform& plane, Vec3& world) const {
    const Ray ray = ScreenPointToRay(screen);
    const Vec3 normal = plane.Forward();
    const float along = Vec3::Dot(normal, ray.direction);
    // Nearly parallel: world is left as the caller had it.
    if (std::fabs(along) < 1e-6f) return false;
    // May be negative, so a plane behind the ray's origin is still met.
    const float distance = Vec3::Dot(normal, plane.Position() - ray.origin) / along;
    world = ray.GetPoint(distance);
    return true;
}

Vec3 Canvas::ScreenToWorldPoint(Vec2 screen) const {
    // The plane has to be current before the ray is tested against it.
    UpdatePlacement();
    Vec3 world;
    if (!ScreenPointToPlane(screen, transform(), world)) world = transform().Position();
    return world;
}

} // namespace engine
