/*
 * Copies a hierarchy in two passes: CloneObjects builds the objects and bare components, then
 * CloneHierarchy fills in their fields. The CloneContext gathers source-to-copy pairs in the first
 * pass and is handed to the field copies in the second. Both Instantiate overloads wrap this in an
 * ActivationBatch, so the copies are complete before activation runs.
 */
#include "engine/core/instantiate.h"

#include "engine/core/engine.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

GameObject* CloneObjects(const GameObject& src, Scene& scene, Transform* parent, CloneContext& ctx,
                         std::vector<std::pair<const Component*, Component*>>& pairs) {
    Engine& e = Engine::Current();
    GameObject* dst = e.NewObject(src.name, &scene);
    dst->tag = src.tag;
    dst->layer = src.layer;
    dst->SetActive(src.activeSelf());
    ctx.map[&src] = dst;
    ctx.map[&src.transform()] = &dst->transform();
    // Parented before the local pose is written, so the source's local values are what the copy
    // ends up with under its new parent.
    if (parent) dst->transform().SetParent(parent, false);
    dst->transform().SetLocalPosition(src.transform().localPosition());
    dst->transform().SetLocalRotation(src.transform().localRotation());
    dst->transform().SetLocalScale(src.transform().localScale());
    for (const auto& c : src.components()) {
        // NewObject has already made the copy's Transform.
        if (c.get() == &src.transform()) continue;
        const TypeInfo& type = c->GetType();
        if (!type.create) continue;
        std::unique_ptr<Component> copy = type.create();
        copy->SetEnabled(c->enabled());
        Component* raw = copy.get();
        e.AttachDuringBuild(*dst, std::move(copy));
        ctx.map[c.get()] = raw;
        pairs.emplace_back(c.get(), raw);
    }
    for (Transform* child : src.transform().children())
        CloneObjects(child->gameObject(), scene, &dst->transform(), ctx, pairs);
    return dst;
}

}  // namespace

GameObject* CloneHierarchy(const GameObject& original, Scene& scene, Transform* parent,
                           CloneContext& ctx) {
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject* root = CloneObjects(original, scene, parent, ctx, pairs);
    // Fields wait until the whole tree is mapped: a component on the first child may refer to the
    // second child, which has no copy while the first is being built.
    for (auto& [src, dst] : pairs)
        for (const FieldInfo& f : src->GetType().fields) f.copy(*dst, *src, ctx);
    // A separate loop, so that each OnAfterClone finds the fields of all the copies filled in, not
    // just its own.
    for (auto& [src, dst] : pairs) dst->OnAfterClone(*src);
    return root;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    Engine& e = Engine::Current();
    CloneContext ctx;
    GameObject* root;
    {
        Engine::ActivationBatch batch(e);
        // A parent's scene wins over the active one; without a parent there must be an active
        // scene.
        Scene& scene = parent ? *parent->gameObject().scene() : *e.activeScene();
        root = CloneHierarchy(original, scene, parent, ctx);
        e.RefreshActivation(*root);
        batch.Commit();
    }
    return root;
}

GameObject* Instantiate(const GameObject& original, const glm::vec3& position,
                        const glm::quat& rotation, Transform* parent) {
    Engine& e = Engine::Current();
    CloneContext ctx;
    GameObject* root;
    {
        Engine::ActivationBatch batch(e);
        Scene& scene = parent ? *parent->gameObject().scene() : *e.activeScene();
        root = CloneHierarchy(original, scene, parent, ctx);
        // Replaces the cloned position and rotation before Commit, so an Awake already sees the
        // requested pose.
        root->transform().SetPositionAndRotation(position, rotation);
        e.RefreshActivation(*root);
        batch.Commit();
    }
    return root;
}

}  // namespace engine
