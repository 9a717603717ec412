/*
 * Checks the parsed catalogue and converts it into plain records. Read tests the document's outer
 * shape first, then hands each entry to a short-lived ItemReader that pulls out the fields one by
 * one. The first problem throws, so the caller gets either the whole catalogue or nothing. Error
 * texts carry the asset name and a place built before the entry itself is checked.
 */
#include "game/garage/car_specifications_reader.h"

#include <limits>

#include "engine/core/content_error.h"
#include "game/garage/car_skin_manager.h"

namespace {

// Reads one entry of "items"; `place` is how errors name it.
class ItemReader {
  public:
    // Keeps a reference to the entry, not a copy, so the document must outlive the reader; the two
    // strings are its own.
    ItemReader(const engine::Json& entry, std::string shownName, std::string place)
        : _entry(entry), _shownName(std::move(shownName)), _place(std::move(place)) {}

    CarSpecifications::Item Read() const {
        if (!_entry.is_object())
            Fail("expected an object, got " + engine::detail::JsonKind(_entry));
        CarSpecifications::Item item;
        item.name = Name();
        item.price = Int(Field("price"), "price");
        item.upgradePrice = UpgradePrices();
        item.health = Range("health");
        item.power = Range("power");
        return item;
    }

  private:
    // Being noreturn, this lets callers use a value right after their check and lets Int end
    // without a return.
    [[noreturn]] void Fail(const std::string& what) const {
        throw engine::ContentError(_shownName, _place, what);
    }

    // The result refers into the document, so no JSON is copied. A key that is present with a null
    // value passes here and is refused by the caller's type check.
    const engine::Json& Field(const char* key) const {
        auto it = _entry.find(key);
        if (it == _entry.end()) Fail(std::string("\"") + key + "\" is missing");
        return *it;
    }

    std::string Name() const {
        const engine::Json& name = Field("name");
        if (!name.is_string())
            Fail("\"name\" must be a string, got " + engine::detail::JsonKind(name));
        return name.get<std::string>();
    }

    // Accepts only numbers stored as integers: 250 passes, while 250.0, "250" and 3000000000 are
    // refused. `what` is the field name for the message, with an index for array elements.
    int Int(const engine::Json& value, const std::string& what) const {
        constexpr auto lo = std::numeric_limits<int>::min();
        constexpr auto hi = std::numeric_limits<int>::max();
        if (value.is_number_unsigned() &&
            value.get<unsigned long long>() <= static_cast<unsigned long long>(hi))
            return static_cast<int>(value.get<unsigned long long>());
        // Unsigned values that were too big above must not get in here: read as long long,
        // 18446744073709551615 would turn into -1 and pass the range test.
        if (value.is_number_integer() && !value.is_number_unsigned()) {
            const long long v = value.get<long long>();
            if (v >= lo && v <= hi) return static_cast<int>(v);
        }
        Fail("\"" + what + "\" must be a whole number of coins that fits 32 bits, got " +
             value.dump());
    }

    std::vector<int> UpgradePrices() const {
        const engine::Json& prices = Field("upgradePrice");
        if (!prices.is_array())
            Fail("\"upgradePrice\" must be an array, got " + engine::detail::JsonKind(prices));
        // Four steps lead from level 0 to level 4, so four prices are the minimum. Longer lists
        // are accepted, and their extra prices are checked and kept too.
        if (prices.size() < static_cast<std::size_t>(CarSpecifications::MaxUpgradeLevel))
            Fail("\"upgradePrice\" has " + std::to_string(prices.size()) + " entries; at least " +
                 std::to_string(CarSpecifications::MaxUpgradeLevel) +
                 " are needed, one per upgrade step");
        std::vector<int> out;
        out.reserve(prices.size());
        for (std::size_t i = 0; i < prices.size(); ++i)
            out.push_back(Int(prices[i], "upgradePrice[" + std::to_string(i) + "]"));
        return out;
    }

    CarSpecifications::Float Range(const char* key) const {
        const engine::Json& range = Field(key);
        if (!range.is_object())
            Fail(std::string("\"") + key + "\" must be an object with \"init\" and \"max\"");
        CarSpecifications::Float out;
        out.init = Number(range, key, "init");
        out.max = Number(range, key, "max");
        return out;
    }

    // Whole numbers count as well as fractions, so both 1 and 0.25 are valid bounds.
    float Number(const engine::Json& range, const char* key, const char* bound) const {
        auto it = range.find(bound);
        if (it == range.end() || !it->is_number())
            Fail(std::string("\"") + key + "\" needs a number \"" + bound + "\"");
        return it->get<float>();
    }

    const engine::Json& _entry;
    std::string _shownName;
    std::string _place;
};

// Names an entry for error messages, for example items[3] "Tesla". It runs before the entry is
// validated, so it must cope with a non-object or a missing name; then the index alone is used.
std::string EntryPlace(const engine::Json& entry, std::size_t index) {
    std::string place = "items[" + std::to_string(index) + "]";
    if (entry.is_object()) {
        auto name = entry.find("name");
        if (name != entry.end() && name->is_string())
            place += " \"" + name->get<std::string>() + "\"";
    }
    return place;
}

}  // namespace

CarSpecifications::Json CarSpecificationsReader::Read(const engine::Json& document,
                                                      const std::string& shownName) {
    if (!document.is_object())
        throw engine::ContentError(
            shownName, "",
            "expected an object with \"items\", got " + engine::detail::JsonKind(document));
    auto items = document.find("items");
    if (items == document.end()) throw engine::ContentError(shownName, "", "\"items\" is missing");
    if (!items->is_array())
        throw engine::ContentError(shownName, "items",
                                   "expected an array, got " + engine::detail::JsonKind(*items));
    // Entries are addressed by skin id, so every player model needs one.
    if (items->size() < static_cast<std::size_t>(CarSkinManager::PlayerSkinCount))
        throw engine::ContentError(shownName, "items",
                                   "has " + std::to_string(items->size()) + " entries; " +
                                       std::to_string(CarSkinManager::PlayerSkinCount) +
                                       " are needed, one per player car model");
    // Entries keep their document order because the position is the skin id. Entries beyond the
    // required count are read just as strictly, so a broken extra one also stops loading.
    CarSpecifications::Json json;
    json.items.reserve(items->size());
    for (std::size_t i = 0; i < items->size(); ++i) {
        const engine::Json& entry = (*items)[i];
        json.items.push_back(ItemReader(entry, shownName, EntryPlace(entry, i)).Read());
    }
    return json;
}
