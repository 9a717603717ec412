#pragma once
// A loaded scene: the objects it owns, flat, in creation order.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
  public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; }
    std::vector<GameObject*> RootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return _objects; }
    // The store of prefab templates: its objects are never awake or updated.
    bool isTemplateStore() const { return _templateStore; }

  private:
    friend class Engine;
    friend class GameObject;
    std::string _name;
    int _buildIndex;
    bool _templateStore = false;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

}  // namespace engine
