#pragma once
// The user's consent decision, kept by the consent service in its own file
// ("consent.json" in the data folder), or only in memory when it has no folder.
#include <filesystem>
#include <optional>

namespace sdk {

class ConsentStore {
  public:
    explicit ConsentStore(std::optional<std::filesystem::path> folder);

    bool HasDecision() const { return _decided; }
    bool Accepted() const { return _decided && _accepted; }
    // Kept at once; a file that cannot be written is logged and the decision holds
    // for this run.
    void Decide(bool accepted);

    static constexpr const char* FileName = "consent.json";

  private:
    std::optional<std::filesystem::path> _file;
    bool _decided = false;
    bool _accepted = false;
};

}  // namespace sdk
