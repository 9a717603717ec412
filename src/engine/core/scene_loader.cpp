/*
 * Builds scene objects from a parsed JSON document in passes whose order matters. The first pass
 * creates each object with its components, applies its common keys and records its ids; the next
 * links parents. Component fields come after that, then prefab overrides, then deferred actions,
 * and activation of the roots is refreshed last. Fields and overrides wait in lists that point
 * into the document, so a field may refer to an id listed further down. One LoadContext runs
 * through a build, carrying the id lookup and the place that error messages name. The build list
 * reader is separate and only checks and copies strings.
 */
#include "engine/core/scene_loader.h"

#include <map>
#include <set>

#include "engine/core/content_error.h"
#include "engine/core/engine.h"
#include "engine/core/instantiate.h"
#include "engine/core/layers.h"
#include "engine/core/resources.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The "fields" of one component, held back until every object in the file exists. `fields` points
// into the JSON document, which must stay alive and unchanged until Build returns.
struct PendingFields {
    Component* component;
    const Json* fields;
    std::string place;
};

// The overrides of one prefab instance. `root` is the top of the clone, the object from which each
// override's "path" is searched.
struct PendingOverride {
    GameObject* root;
    const Json* overrides;
    std::string place;
};

// Lengthens ctx.place while the codec reads, so an error inside names for example
// "objects[2].position", then puts the old place back for the caller.
glm::vec3 ReadVec3(const Json& j, LoadContext& ctx, const char* key) {
    glm::vec3 v;
    std::string base = ctx.place;
    ctx.place = base + "." + key;
    FieldCodec<glm::vec3>::Read(v, j, ctx);
    ctx.place = base;
    return v;
}

// Applies the keys that plain objects and prefab instances share. An absent key leaves the
// object's current value alone, so an instance keeps what its clone came with unless the entry
// says otherwise.
void ApplyCommon(GameObject& o, const Json& e, LoadContext& ctx) {
    // Also lists the keys that Build handles itself, such as "parent" and "prefab". A new object
    // key has to be added here, or every file using it is rejected.
    static const std::set<std::string> known = {"id",    "name",       "parent",   "active",
                                                "tag",   "layer",      "position", "rotation",
                                                "scale", "components", "prefab",   "overrides"};
    for (auto it = e.begin(); it != e.end(); ++it)
        if (!known.count(it.key())) ctx.Fail("unknown key \"" + it.key() + "\"");
    if (e.contains("name")) {
        if (!e["name"].is_string()) ctx.Fail("\"name\" must be a string");
        o.name = e["name"].get<std::string>();
    }
    if (e.contains("tag")) {
        if (!e["tag"].is_string()) ctx.Fail("\"tag\" must be a string");
        o.tag = e["tag"].get<std::string>();
    }
    if (e.contains("layer")) {
        const Json& l = e["layer"];
        if (l.is_string()) {
            // A negative result means that no layer has this name.
            int layer = Layers::NameToLayer(l.get<std::string>());
            if (layer < 0) ctx.Fail("unknown layer \"" + l.get<std::string>() + "\"");
            o.layer = layer;
        } else if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < Layers::Count) {
            o.layer = l.get<int>();
        } else {
            ctx.Fail("\"layer\" must be a layer name or a number from 0 to 31");
        }
    }
    Transform& t = o.transform();
    if (e.contains("position")) t.SetLocalPosition(ReadVec3(e["position"], ctx, "position"));
    if (e.contains("rotation"))
        t.SetLocalRotation(QuatFromEulerDegrees(ReadVec3(e["rotation"], ctx, "rotation")));
    if (e.contains("scale")) t.SetLocalScale(ReadVec3(e["scale"], ctx, "scale"));
    if (e.contains("active")) {
        if (!e["active"].is_boolean()) ctx.Fail("\"active\" must be true or false");
        o.SetActive(e["active"].get<bool>());
    }
}

// Looks up each key in the component's TypeInfo and lets the field's own reader parse and store
// the value. During a read the place is, for example, "objects[0].components[0].fields.speed"; an
// unknown key is an error, not skipped.
void ReadFields(Component& c, const Json& fields, LoadContext& ctx) {
    if (!fields.is_object()) ctx.Fail("\"fields\" must be an object");
    const TypeInfo& type = c.GetType();
    std::string base = ctx.place;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        ctx.place = base + ".fields." + it.key();
        const FieldInfo* f = type.Find(it.key());
        if (!f) ctx.Fail("unknown field \"" + it.key() + "\" of " + type.name);
        f->read(c, it.value(), ctx);
    }
    ctx.place = base;
}

// Compares the exact type name and returns the first match in component order, so with two
// components of one type an override reaches the first. Null when there is none.
Component* FindComponentByType(GameObject& o, const std::string& typeName) {
    for (const auto& c : o.components())
        if (c->GetType().name == typeName) return c.get();
    return nullptr;
}

}  // namespace

// `parent` receives the entries that name no parent of their own; those still count as roots in
// the result. An empty "objects" array gives an empty result.
std::vector<GameObject*> SceneLoader::Build(const Json& doc, const std::string& file, Scene& scene,
                                            Transform* parent) {
    Engine& engine = Engine::Current();
    LoadContext ctx;
    ctx.file = file;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        ctx.Fail("the file must be an object with an \"objects\" array");
    const Json& objects = doc["objects"];

    std::map<std::string, Object*> byId;
    // Holds a reference to the local map, so this lookup must not be called after Build returns.
    // An unknown id gives null and the caller decides whether that is an error.
    ctx.findById = [&byId](const std::string& id) -> Object* {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    };
    // Indexed like the JSON array, so the parent pass can pair entry i with its object.
    std::vector<GameObject*> created(objects.size(), nullptr);
    std::vector<PendingFields> fields;
    std::vector<PendingOverride> overrides;

    // Objects and components share one set of ids: a component may not reuse the id of an object.
    // emplace leaves an existing entry in place and reports false, which is how a duplicate is
    // noticed.
    auto registerId = [&](const Json& idJson, Object* o) {
        if (!idJson.is_string()) ctx.Fail("\"id\" must be a string");
        std::string id = idJson.get<std::string>();
        if (!byId.emplace(id, o).second) ctx.Fail("duplicate id \"" + id + "\"");
    };

    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Json& e = objects[i];
        ctx.place = "objects[" + std::to_string(i) + "]";
        if (!e.is_object()) ctx.Fail("each object must be a JSON object");
        if (e.contains("id") && e["id"].is_string())
            ctx.place += " (\"" + e["id"].get<std::string>() + "\")";
        GameObject* o = nullptr;
        if (e.contains("prefab")) {
            if (!e["prefab"].is_string()) ctx.Fail("\"prefab\" must be a resource path");
            std::string path = e["prefab"].get<std::string>();
            GameObject* tmpl = Resources::LoadPrefab(path);
            if (!tmpl) ctx.Fail("prefab \"" + path + "\" not found");
            if (e.contains("components"))
                ctx.Fail("a prefab instance cannot list components; use overrides");
            CloneContext clone;
            o = CloneHierarchy(*tmpl, scene, nullptr, clone);
            // Only queued here, since an override value may refer to an object that has not been
            // created yet.
            if (e.contains("overrides")) overrides.push_back({o, &e["overrides"], ctx.place});
        } else {
            o = engine.NewObject("GameObject", &scene);
            if (e.contains("overrides")) ctx.Fail("\"overrides\" only applies to prefab instances");
            if (e.contains("components")) {
                const Json& comps = e["components"];
                if (!comps.is_array()) ctx.Fail("\"components\" must be an array");
                for (std::size_t k = 0; k < comps.size(); ++k) {
                    std::string place = ctx.place + ".components[" + std::to_string(k) + "]";
                    const Json& cj = comps[k];
                    LoadContext at = ctx;
                    at.place = place;
                    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                        at.Fail("a component needs a \"type\" name");
                    std::string type = cj["type"].get<std::string>();
                    const TypeInfo* info = ComponentRegistry::Find(type);
                    if (!info || !info->create) at.Fail("unknown component type \"" + type + "\"");
                    for (auto it = cj.begin(); it != cj.end(); ++it)
                        if (it.key() != "type" && it.key() != "id" && it.key() != "fields" &&
                            it.key() != "enabled")
                            at.Fail("unknown key \"" + it.key() + "\"");
                    Component* c = nullptr;
                    if (type == "Transform") {
                        // The object already has its Transform, so this entry addresses that one
                        // instead of attaching a second.
                        c = &o->transform();
                    } else {
                        auto owned = info->create();
                        // Taken before std::move empties `owned`; the id and the fields below
                        // still need the component.
                        c = owned.get();
                        if (cj.contains("enabled")) {
                            if (!cj["enabled"].is_boolean())
                                at.Fail("\"enabled\" must be true or false");
                            c->SetEnabled(cj["enabled"].get<bool>());
                        }
                        engine.AttachDuringBuild(*o, std::move(owned));
                    }
                    if (cj.contains("id")) {
                        ctx.place = place;
                        registerId(cj["id"], c);
                    }
                    if (cj.contains("fields")) fields.push_back({c, &cj["fields"], place});
                }
            }
        }
        ctx.place = "objects[" + std::to_string(i) + "]";
        ApplyCommon(*o, e, ctx);
        // For a prefab instance the id stands for the root of the clone.
        if (e.contains("id")) registerId(e["id"], o);
        created[i] = o;
    }

    // Parents, once every object exists (files may list children first).
    std::vector<GameObject*> roots;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const Json& e = objects[i];
        ctx.place = "objects[" + std::to_string(i) + "].parent";
        if (!e.contains("parent") || e["parent"].is_null()) {
            // False keeps the local values just read from the file, which are relative to the
            // parent; true would recompute them to hold the world pose.
            if (parent) created[i]->transform().SetParent(parent, false);
            roots.push_back(created[i]);
            continue;
        }
        if (!e["parent"].is_string()) ctx.Fail("\"parent\" must be an id or null");
        // An id can also belong to a component. The cast turns that into null, as it does an
        // unknown id, so both end in the same error.
        auto* p = dynamic_cast<GameObject*>(ctx.findById(e["parent"].get<std::string>()));
        if (!p) ctx.Fail("unknown parent id \"" + e["parent"].get<std::string>() + "\"");
        // Has to come before SetParent, which ignores a cycle silently. If A names B and B names
        // A, A is first put under B; then for B, p is A, A is already below B, and the load fails.
        // IsChildOf counts the object itself, so naming itself as parent is caught too.
        if (p->transform().IsChildOf(created[i]->transform())) ctx.Fail("parent loop");
        created[i]->transform().SetParent(&p->transform(), false);
    }

    for (auto& pf : fields) {
        ctx.place = pf.place;
        ReadFields(*pf.component, *pf.fields, ctx);
    }

    for (auto& po : overrides) {
        ctx.place = po.place + ".overrides";
        if (!po.overrides->is_array()) ctx.Fail("\"overrides\" must be an array");
        // Applied in listed order, so when two overrides name the same field the later one is read
        // last.
        for (std::size_t k = 0; k < po.overrides->size(); ++k) {
            const Json& ov = (*po.overrides)[k];
            ctx.place = po.place + ".overrides[" + std::to_string(k) + "]";
            if (!ov.is_object() || !ov.contains("component") || !ov["component"].is_string() ||
                !ov.contains("field") || !ov["field"].is_string() || !ov.contains("value"))
                ctx.Fail("an override needs \"component\", \"field\" and \"value\"");
            std::string path;
            if (ov.contains("path")) {
                if (!ov["path"].is_string()) ctx.Fail("\"path\" must be the name path of a child");
                path = ov["path"].get<std::string>();
            }
            // The path starts below the instance's root and leaves out the root's own name; no
            // path, or an empty one, means the root itself. Parents are already linked, so objects
            // of this file placed under the instance can be found as well.
            Transform* t = path.empty() ? &po.root->transform() : po.root->transform().Find(path);
            if (!t) ctx.Fail("no child \"" + path + "\" in the prefab instance");
            std::string type = ov["component"].get<std::string>();
            Component* c = FindComponentByType(t->gameObject(), type);
            if (!c)
                ctx.Fail("no " + type + " on \"" + (path.empty() ? po.root->name : path) + "\"");
            const FieldInfo* f = c->GetType().Find(ov["field"].get<std::string>());
            if (!f) ctx.Fail("unknown field \"" + ov["field"].get<std::string>() + "\" of " + type);
            f->read(*c, ov["value"], ctx);
        }
    }

    // Runs once all fields and overrides have been read. The size is checked again each round, so
    // an action queued by another action during this loop is run too.
    for (std::size_t i = 0; i < ctx.deferred.size(); ++i) ctx.deferred[i]();

    // Comes last so that activation meets objects with their parents, fields and overrides in
    // place.
    for (GameObject* r : roots) engine.RefreshActivation(*r);
    return roots;
}

// Returns the paths in listed order, unchanged and with duplicates kept. Whether a path leads to a
// scene is not checked here.
std::vector<std::string> SceneLoader::ReadBuildList(const Json& doc, const std::string& file) {
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        throw ContentError(file, "", "the build list must be an object with a \"scenes\" array");
    std::vector<std::string> out;
    const Json& scenes = doc["scenes"];
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        // The type is tested first because get<std::string>() throws the JSON library's own
        // exception on other types, without the file and place.
        if (!scenes[i].is_string() || scenes[i].get<std::string>().empty())
            throw ContentError(file, "scenes[" + std::to_string(i) + "]", "expected a scene path");
        out.push_back(scenes[i].get<std::string>());
    }
    // Callers can rely on at least one path in the result.
    if (out.empty()) throw ContentError(file, "scenes", "the build list names no scene");
    return out;
}

}  // namespace engine
