/*
 * Turns a component's list of member pointers into type-erased read, write and copy functions that
 * work on a plain Component. MakeTypeInfo starts from the base type's fields, then runs the type's
 * Reflect, whose Fields calls pick a FieldCodec by member type and wrap it in closures. Loading
 * takes two passes: plain values are stored at once, while references queue work in the
 * LoadContext that must run after the file's objects exist. Cloning and saving go through the same
 * codecs, with a context that maps objects to copies or to ids.
 */
#pragma once
// Serialized fields of components. Each component type lists its fields once; the
// one list drives prefab and scene loading from JSON, cloning and the inspector.
#include <climits>
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class Component;
class GameObject;
class Transform;
using Json = nlohmann::json;

// While reading one file: where we are (for error messages) and the references
// that wait until every object of the file exists.
class LoadContext {
  public:
    std::string file;
    // Changes as reading goes on: the list codec appends an index such as "[2]" and takes it off
    // afterwards. Work that runs later needs its own copy.
    std::string place;
    // Finds an object or component of the file by its id (null when unknown).
    std::function<Object*(const std::string&)> findById;
    // Each entry holds the address of a field and of this context. Run them after findById can see
    // all objects of the file, and before the context goes away or a field or list element moves.
    std::vector<std::function<void()>> deferred;

    [[noreturn]] void Fail(const std::string& what) const { FailAt(file, place, what); }
    [[noreturn]] static void FailAt(const std::string& file, const std::string& place,
                                    const std::string& what);
};

// While cloning a hierarchy: template object -> its copy.
class CloneContext {
  public:
    std::unordered_map<const Object*, Object*> map;
    // An object outside the cloned hierarchy maps to itself, so a copy keeps pointing at shared
    // outside objects. Objects must be in the map before fields that refer to them are copied, or
    // the copy would point back at the template.
    Object* Map(Object* source) const {
        auto it = map.find(source);
        return it == map.end() ? source : it->second;
    }
};

// While writing: object -> id in the file being written.
class SaveContext {
  public:
    std::function<Json(const Object*)> idOf;
};

// The functions cast the Component to the class that listed the field without checking. Pass only
// components of that class or one derived from it; for `copy` this holds for both.
struct FieldInfo {
    std::string name;
    std::string kind;  // "bool", "int", "float", "string", "vec3", "ref", "list", ...
    std::function<void(Component&, const Json&, LoadContext&)> read;
    std::function<Json(const Component&, const SaveContext&)> write;
    std::function<void(Component&, const Component&, const CloneContext&)> copy;
    // Numeric access for tuning sliders; empty for non-numeric fields.
    std::function<double(const Component&)> getNumber;
    // The value is cast to the field's type, so 2.7 sets an int to 2. Bool fields have this pair
    // too, reading as 0 or 1, while enum fields have none although their kind is "int".
    std::function<void(Component&, double)> setNumber;
};

struct TypeInfo {
    std::string name;
    // The reflected type this one derives from (null under Component): lets a component
    // lookup walk a short chain of pointers instead of asking the runtime's dynamic_cast.
    const TypeInfo* base = nullptr;
    // Components of this type or one derived from it on objects in scenes (templates
    // left out): a search for a type none of which exists ends at once.
    mutable int liveCount = 0;
    // Empty for an abstract type, so test it before calling.
    std::function<std::unique_ptr<Component>()> create;
    // Inherited fields come first, then the type's own, in the order Reflect lists them.
    std::vector<FieldInfo> fields;
    const FieldInfo* Find(std::string_view fieldName) const {
        for (const auto& f : fields)
            if (f.name == fieldName) return &f;
        return nullptr;
    }
};

// ---- codecs: how one field type reads, writes and copies ----

template <typename V, typename = void>
struct FieldCodec;  // no codec: the field type is not serializable

namespace detail {
std::string JsonKind(const Json& j);
// Tests the range before get<int>, which would narrow without complaint. The parser stores
// non-negative whole numbers as unsigned, hence two branches: 3000000000 is above 2147483647 and
// fails the first, -5 passes through the second, and 2.0 is a float and fails.
inline bool FitsInt(const Json& j) {
    if (j.is_number_unsigned())
        return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    if (!j.is_number_integer()) return false;
    const auto v = j.get<std::int64_t>();
    return v >= INT_MIN && v <= INT_MAX;
}
Object* ResolveRefTarget(Object* found, bool wantGameObject, bool wantTransform,
                         Object* (*cast)(Object*));
}  // namespace detail

// CHECK is an expression over `j` and runs before the assignment, so a value of the wrong kind
// throws and leaves the field as it was.
#define SM_SIMPLE_CODEC(T, KIND, CHECK)                                                     \
    template <>                                                                             \
    struct FieldCodec<T> {                                                                  \
        static constexpr const char* kind = KIND;                                           \
        static void Read(T& v, const Json& j, LoadContext& ctx) {                           \
            if (!(CHECK))                                                                   \
                ctx.Fail(std::string("expected ") + KIND + ", got " + detail::JsonKind(j)); \
            v = j.get<T>();                                                                 \
        }                                                                                   \
        static Json Write(const T& v, const SaveContext&) { return v; }                     \
        static void Copy(T& d, const T& s, const CloneContext&) { d = s; }                  \
    };

// The checks are strict about whole numbers but not about fractions: an int field refuses 3.0,
// while a float field accepts 3. A parsed -1 is stored as signed, so the unsigned check refuses
// it. Float and double share the kind "float".
SM_SIMPLE_CODEC(bool, "bool", j.is_boolean())
SM_SIMPLE_CODEC(int, "int", detail::FitsInt(j))
SM_SIMPLE_CODEC(unsigned, "uint", j.is_number_unsigned() && j.get<std::uint64_t>() <= UINT_MAX)
SM_SIMPLE_CODEC(float, "float", j.is_number())
SM_SIMPLE_CODEC(double, "float", j.is_number())
SM_SIMPLE_CODEC(std::string, "string", j.is_string())
#undef SM_SIMPLE_CODEC

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr const char* kind = "int";
    static void Read(E& v, const Json& j, LoadContext& ctx) {
        if (!detail::FitsInt(j)) ctx.Fail("expected an enum number, got " + detail::JsonKind(j));
        v = static_cast<E>(j.get<int>());
    }
    // Files hold the number, not the enumerator's name, so renumbering an enum changes the meaning
    // of files already written.
    static Json Write(const E& v, const SaveContext&) { return static_cast<int>(v); }
    static void Copy(E& d, const E& s, const CloneContext&) { d = s; }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static constexpr const char* kind = N == 2 ? "vec2" : N == 3 ? "vec3" : "vec4";
    static void Read(V& v, const Json& j, LoadContext& ctx) {
        // The length must match exactly; a vec3 field takes neither two numbers nor four.
        if (!j.is_array() || j.size() != N)
            ctx.Fail("expected an array of " + std::to_string(N) + " numbers");
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number()) ctx.Fail("expected numbers in the array");
            v[i] = j[i].get<float>();
        }
    }
    static Json Write(const V& v, const SaveContext&) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static void Copy(V& d, const V& s, const CloneContext&) { d = s; }
};

// Whole-number vectors (cell sizes, pixel positions).
template <int N>
struct FieldCodec<glm::vec<N, int, glm::defaultp>> {
    using V = glm::vec<N, int, glm::defaultp>;
    static constexpr const char* kind = N == 2 ? "ivec2" : N == 3 ? "ivec3" : "ivec4";
    static void Read(V& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array() || j.size() != N)
            ctx.Fail("expected an array of " + std::to_string(N) + " whole numbers");
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number_integer()) ctx.Fail("expected whole numbers in the array");
            v[i] = j[i].get<int>();
        }
    }
    static Json Write(const V& v, const SaveContext&) {
        Json a = Json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
    static void Copy(V& d, const V& s, const CloneContext&) { d = s; }
};

// Rotations are written as Euler angles in degrees (yaw, then pitch, then roll).
glm::quat QuatFromEulerDegrees(const glm::vec3& euler);
// The angles may differ from those the rotation was made from while meaning the same turn:
// negative ones gain 360, so yaw -10 is written as 350, and pitch 100 becomes pitch 80 with yaw
// and roll of 180.
glm::vec3 EulerDegreesFromQuat(const glm::quat& q);

template <>
struct FieldCodec<glm::quat> {
    static constexpr const char* kind = "rotation";
    static void Read(glm::quat& v, const Json& j, LoadContext& ctx) {
        glm::vec3 e;
        // Checks shape and numbers as for any vec3, so a bad rotation is reported in the same
        // words.
        FieldCodec<glm::vec3>::Read(e, j, ctx);
        v = QuatFromEulerDegrees(e);
    }
    static Json Write(const glm::quat& v, const SaveContext& s) {
        return FieldCodec<glm::vec3>::Write(EulerDegreesFromQuat(v), s);
    }
    static void Copy(glm::quat& d, const glm::quat& s, const CloneContext&) { d = s; }
};

template <typename T>
struct FieldCodec<Ref<T>> {
    static constexpr const char* kind = "ref";
    // Only the shape is checked here. The id is looked up later, since it may belong to an object
    // further on in the file; until then the field keeps its previous value.
    static void Read(Ref<T>& v, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            v.Reset();
            return;
        }
        if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string())
            ctx.Fail("expected {\"ref\": \"<id>\"} or null");
        std::string id = j["ref"].get<std::string>();
        // Copied because ctx.place will have moved on when the deferred lookup runs; the error
        // must name the field that holds the bad id.
        std::string place = ctx.place;
        // `v` is captured by reference, so the component or list element holding it must stay at
        // its address until this has run.
        ctx.deferred.push_back([&v, id, place, &ctx] {
            Object* found = ctx.findById(id);
            if (!found)
                LoadContext::FailAt(ctx.file, place, "reference to unknown id \"" + id + "\"");
            // The template's T is reduced to two flags and a cast function, which keeps the lookup
            // itself out of the header, where GameObject and Component are only declared.
            Object* target = detail::ResolveRefTarget(
                found, std::is_same_v<T, GameObject>, std::is_same_v<T, Transform>,
                [](Object* o) -> Object* { return dynamic_cast<T*>(o); });
            if (!target)
                LoadContext::FailAt(ctx.file, place,
                                    "id \"" + id + "\" is not of the field's type");
            v.Reset(dynamic_cast<T*>(target));
        });
    }
    static Json Write(const Ref<T>& v, const SaveContext& s) {
        // A reference whose target was destroyed tests false, so it is saved as null, not as an id
        // that no longer exists.
        if (!v) return nullptr;
        return Json{{"ref", s.idOf(v.Get())}};
    }
    // Follows the clone map, so a reference between two objects of a template becomes one between
    // their copies. A destroyed target gives a null reference.
    static void Copy(Ref<T>& d, const Ref<T>& s, const CloneContext& c) {
        T* src = s.Get();
        d.Reset(src ? dynamic_cast<T*>(c.Map(src)) : nullptr);
    }
};

template <typename V>
struct FieldCodec<std::vector<V>> {
    static constexpr const char* kind = "list";
    static void Read(std::vector<V>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected an array, got " + detail::JsonKind(j));
        // Clearing first makes every element start from its default value instead of an old entry.
        v.clear();
        v.resize(j.size());  // sized before reading: deferred references keep element addresses
        std::string base = ctx.place;
        for (std::size_t i = 0; i < j.size(); ++i) {
            // Lists nest: an error in the first item of the third inner list shows a place ending
            // in "[2][0]". Each index is added to `base`, so they don't pile up from one element
            // to the next.
            ctx.place = base + "[" + std::to_string(i) + "]";
            FieldCodec<V>::Read(v[i], j[i], ctx);
        }
        ctx.place = base;
    }
    static Json Write(const std::vector<V>& v, const SaveContext& s) {
        Json a = Json::array();
        for (const auto& e : v) a.push_back(FieldCodec<V>::Write(e, s));
        return a;
    }
    static void Copy(std::vector<V>& d, const std::vector<V>& s, const CloneContext& c) {
        d.resize(s.size());
        // Goes through the element codec because plain assignment of the vector would leave
        // references pointing into the template.
        for (std::size_t i = 0; i < s.size(); ++i) FieldCodec<V>::Copy(d[i], s[i], c);
    }
};

// The field list builder a component's Reflect function receives.
template <typename C>
class Fields {
  public:
    explicit Fields(std::vector<FieldInfo>& out) : _out(out) {}

    template <typename V, typename Owner>
    Fields& Field(std::string name, V Owner::*member) {
        // Owner is deduced from the member pointer and may be a base of C, since naming an
        // inherited member through the derived class gives a pointer of the base's type.
        static_assert(std::is_base_of_v<Owner, C>);
        FieldInfo f;
        f.name = std::move(name);
        // A member type without a codec stops the build here, as the primary template has no
        // definition.
        f.kind = FieldCodec<V>::kind;
        f.read = [member](Component& c, const Json& j, LoadContext& ctx) {
            FieldCodec<V>::Read(static_cast<C&>(c).*member, j, ctx);
        };
        f.write = [member](const Component& c, const SaveContext& s) {
            return FieldCodec<V>::Write(static_cast<const C&>(c).*member, s);
        };
        f.copy = [member](Component& d, const Component& s, const CloneContext& ctx) {
            FieldCodec<V>::Copy(static_cast<C&>(d).*member, static_cast<const C&>(s).*member, ctx);
        };
        if constexpr (std::is_arithmetic_v<V>) {
            f.getNumber = [member](const Component& c) {
                return static_cast<double>(static_cast<const C&>(c).*member);
            };
            f.setNumber = [member](Component& c, double v) {
                static_cast<C&>(c).*member = static_cast<V>(v);
            };
        }
        _out.push_back(std::move(f));
        // Returned so that calls can be chained: f("a", ...)("b", ...).
        return *this;
    }
    template <typename V, typename Owner>
    Fields& operator()(std::string name, V Owner::*member) {
        return Field(std::move(name), member);
    }

  private:
    // Refers to the caller's vector, so the builder must not outlive it.
    std::vector<FieldInfo>& _out;
};

template <typename C, typename Base>
TypeInfo MakeTypeInfo(const char* name, void (*reflect)(Fields<C>&)) {
    TypeInfo info;
    info.name = name;
    if constexpr (!std::is_abstract_v<C>) info.create = [] { return std::make_unique<C>(); };
    // True when the base is itself a reflected type. Calling its StaticType builds the base's info
    // first, if need be, so the order in which types are first used does not matter.
    if constexpr (requires { Base::StaticType(); }) {
        info.base = &Base::StaticType();
        // A copy, complete because the base's Reflect has already run. The inherited closures
        // still cast to the base class, which is valid for objects of the derived one.
        info.fields = Base::StaticType().fields;
    }
    Fields<C> f(info.fields);
    reflect(f);
    return info;
}

// Looks up component types by name (for loading files).
class ComponentRegistry {
  public:
    // C needs its own SM_COMPONENT. Without it the inherited StaticType would be found, and the
    // base would be registered again under its own name.
    template <typename C>
    static void Register() {
        Add(&C::StaticType());
    }
    // Keeps the pointer without owning it, so the info must live as long as lookups are made. A
    // second type with the same name replaces the first.
    static void Add(const TypeInfo* info);
    static const TypeInfo* Find(std::string_view name);
};

}  // namespace engine

// Inside a component class: SM_COMPONENT(Booster, engine::Component)
#define SM_COMPONENT(Type, Base)                                                \
  public:                                                                       \
    using BaseType = Base;                                                      \
    using ReflectedType = Type;                                                 \
    static const ::engine::TypeInfo& StaticType();                              \
    const ::engine::TypeInfo& GetType() const override { return StaticType(); } \
    static void Reflect(::engine::Fields<Type>& f);                             \
                                                                                \
  private:

// In the component's source file, followed by the body of its field list:
//   SM_DEFINE_COMPONENT(Booster) { f("_boostPower", &Booster::_boostPower); }
#define SM_DEFINE_COMPONENT(Type)                                                \
    const ::engine::TypeInfo& Type::StaticType() {                               \
        static const ::engine::TypeInfo info =                                   \
            ::engine::MakeTypeInfo<Type, Type::BaseType>(#Type, &Type::Reflect); \
        return info;                                                             \
    }                                                                            \
    void Type::Reflect([[maybe_unused]] ::engine::Fields<Type>& f)
