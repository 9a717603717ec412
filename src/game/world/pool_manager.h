#pragma once
// Named pools of effect objects, filled once when the level loads: every copy rests,
// switched off, under the manager's object until it is handed out; activity is the only
// used/free mark. A pool is named after its template.
#include <string>
#include <vector>

#include "engine/base/maths.h"
#include "game/core/engine_names.h"

class PoolManager : public Component {
    SM_COMPONENT(PoolManager, Component)
  public:
    struct Pool {
        Ref<GameObject> gameObject;  // the template
        int count = 0;
        const std::string& name() const;
    };

    void Awake() override;
    void OnDestroy() override;

    static PoolManager* Instance();
    static Transform* RootParent();
    // A free copy from the first pool named `name`, placed, put under `parent` (keeping
    // its world pose; null: the scene's top level) and switched on. Null, with an error
    // line, when no pool has the name or every copy is in use.
    static GameObject* GetObject(const std::string& name, const glm::vec3& position,
                                 const glm::quat& rotation);
    static GameObject* GetObject(const std::string& name, const glm::vec3& position,
                                 const glm::quat& rotation, Transform* parent);

    std::vector<Pool> poolList;
    // Copies that went with a carrier destroyed meanwhile read as null.
    std::vector<std::vector<Ref<GameObject>>> poolObjects;

  private:
    void ReserveReturns();
};

// Pools in scene files: {"gameObject": {"ref": "<id>"}, "count": 8}.
namespace engine {
template <>
struct FieldCodec<PoolManager::Pool> {
    static constexpr const char* kind = "pool";
    static void Read(PoolManager::Pool& v, const Json& j, LoadContext& ctx);
    static Json Write(const PoolManager::Pool& v, const SaveContext& s);
    static void Copy(PoolManager::Pool& d, const PoolManager::Pool& s, const CloneContext& c);
};
}  // namespace engine
