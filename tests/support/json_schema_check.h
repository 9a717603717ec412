/*
 * Walks a JSON value and a schema side by side and gathers each mismatch as a line of text that
 * starts with the place in the value, such as "$.car.speed". Errors starts the walk at the
 * schema's root, and Check calls itself for properties, references and oneOf choices, adding to
 * one shared list instead of stopping at the first mismatch. The schema is held by the checker and
 * only read, so one checker can test many values.
 */
#pragma once
// A small JSON Schema checker for the tests: the part of the standard the project's
// schemas use (type, enum, const, minimum, maximum, required, properties,
// additionalProperties, oneOf and local "$ref"s into "$defs"). A keyword it does not
// know fails the check, so a schema can never pass by using one it ignores.
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace test_support {

class JsonSchemaCheck {
  public:
    explicit JsonSchemaCheck(nlohmann::json schema) : _root(std::move(schema)) {}

    // Every way `value` breaks the schema; empty when it fits.
    std::vector<std::string> Errors(const nlohmann::json& value) const {
        std::vector<std::string> errors;
        Check(_root, value, "$", errors);
        return errors;
    }

  private:
    // "integer" goes by how the number is stored, so 3 fits and 3.0 does not, while "number" takes
    // both. A type name outside this list fits no value.
    static bool IsType(const nlohmann::json& v, const std::string& type) {
        if (type == "object") return v.is_object();
        if (type == "array") return v.is_array();
        if (type == "string") return v.is_string();
        if (type == "integer") return v.is_number_integer();
        if (type == "number") return v.is_number();
        if (type == "boolean") return v.is_boolean();
        if (type == "null") return v.is_null();
        return false;
    }

    // Returns a reference into _root, or to the static empty object when the name is not found.
    // That empty schema has no keywords, so an unresolved reference adds its one error and no
    // others follow from it.
    const nlohmann::json& Resolve(const std::string& ref, std::vector<std::string>& errors,
                                  const std::string& at) const {
        static const nlohmann::json nothing = nlohmann::json::object();
        const std::string prefix = "#/$defs/";
        // With position 0, rfind only tests the start of the string. The rest is taken as a single
        // key of "$defs", and contains comes first because a const json must not be indexed with a
        // missing key.
        if (ref.rfind(prefix, 0) == 0) {
            const std::string name = ref.substr(prefix.size());
            if (_root.contains("$defs") && _root["$defs"].contains(name))
                return _root["$defs"][name];
        }
        errors.push_back(at + ": unresolved $ref " + ref);
        return nothing;
    }

    void Check(const nlohmann::json& schema, const nlohmann::json& v, const std::string& at,
               std::vector<std::string>& errors) const {
        // The first five names are accepted but check nothing. A new keyword needs its own branch
        // below as well as its name here, or it would be silently ignored.
        static const std::set<std::string> known = {"$schema",
                                                    "$id",
                                                    "title",
                                                    "description",
                                                    "$defs",
                                                    "type",
                                                    "enum",
                                                    "const",
                                                    "minimum",
                                                    "maximum",
                                                    "required",
                                                    "properties",
                                                    "additionalProperties",
                                                    "oneOf",
                                                    "$ref"};
        for (const auto& [key, _] : schema.items())
            if (!known.count(key))
                errors.push_back(at + ": the checker does not know \"" + key + "\"");
        // The reference is checked against the same value and path, and keywords beside it still
        // apply. Recursive definitions end only because properties lead deeper into the value.
        if (schema.contains("$ref")) Check(Resolve(schema["$ref"], errors, at), v, at, errors);
        if (schema.contains("type") && !IsType(v, schema["type"].get<std::string>()))
            errors.push_back(at + ": not of type " + schema["type"].get<std::string>());
        if (schema.contains("enum")) {
            bool found = false;
            for (const auto& option : schema["enum"]) found = found || option == v;
            if (!found)
                errors.push_back(at + ": " + v.dump() + " is not one of " + schema["enum"].dump());
        }
        if (schema.contains("const") && schema["const"] != v)
            errors.push_back(at + ": " + v.dump() + " is not " + schema["const"].dump());
        // Both limits are inclusive and pass over values that are not numbers: with a minimum of
        // 0, 0 fits and -1 is reported as below 0.
        if (schema.contains("minimum") && v.is_number() &&
            v.get<double>() < schema["minimum"].get<double>())
            errors.push_back(at + ": below " + schema["minimum"].dump());
        if (schema.contains("maximum") && v.is_number() &&
            v.get<double>() > schema["maximum"].get<double>())
            errors.push_back(at + ": above " + schema["maximum"].dump());
        if (v.is_object()) {
            if (schema.contains("required"))
                for (const auto& key : schema["required"])
                    if (!v.contains(key.get<std::string>()))
                        errors.push_back(at + ": no " + key.get<std::string>());
            const nlohmann::json* properties =
                schema.contains("properties") ? &schema["properties"] : nullptr;
            for (const auto& [key, value] : v.items()) {
                if (properties && properties->contains(key)) {
                    Check((*properties)[key], value, at + "." + key, errors);
                } else if (schema.contains("additionalProperties")) {
                    // Reached only for keys that "properties" does not list. False rejects the
                    // key, an object is the schema for its value, and true lets it through.
                    const auto& extra = schema["additionalProperties"];
                    if (extra.is_boolean() && !extra.get<bool>())
                        errors.push_back(at + ": unexpected " + key);
                    else if (extra.is_object())
                        Check(extra, value, at + "." + key, errors);
                }
            }
        }
        if (schema.contains("oneOf")) {
            int fits = 0;
            for (const auto& option : schema["oneOf"]) {
                // Each choice gets its own list, so the errors of a choice that does not fit stay
                // out of the result. Only the count matters: 0 or 2 fits give one error, 1 gives
                // none.
                std::vector<std::string> optionErrors;
                Check(option, v, at, optionErrors);
                if (optionErrors.empty()) ++fits;
            }
            if (fits != 1)
                errors.push_back(at + ": fits " + std::to_string(fits) +
                                 " of the oneOf choices, not exactly one");
        }
    }

    nlohmann::json _root;
};

}  // namespace test_support
