#pragma once
// The nickname source of bot labels: the flag pictures and the player-style names
// shipped with the game. A data asset (JSON) names the flag index written by the flag
// tool and the plain-text name list; loading it prepares the name list once.
#include <string>
#include <string_view>
#include <vector>

class NicknameData {
  public:
    // A flag picture is named by the resource path of its sprite ("Flags/DE"), which
    // the world label and the win screen both load.
    using Sprite = std::string;

    NicknameData() = default;
    NicknameData(std::vector<Sprite> flags, std::string namesFile,
                 std::vector<std::string> nicknames);

    // Reads the data asset at `resourcePath`:
    //   { "_flagsIndex": "Flags/Flags", "_namesFile": "Nicknames/Nicknames" }
    // The index is a JSON resource { "flags": [ { "code": "DE", "sprite": "Flags/DE" } ] };
    // flags whose picture is missing are left out. Anything unreadable is logged as an
    // error and gives empty lists, so bots go without a name rather than crash a level.
    static NicknameData Load(const std::string& resourcePath);

    // Splits a name list at every line feed, exactly: no trimming, empty entries kept
    // (a carriage return stays on its name; a final line feed gives one empty name).
    static std::vector<std::string> SplitNames(std::string_view text);

    // Uniform picks; empty when the list is empty. Use the shared random sequence.
    Sprite GetRandomFlag() const;
    std::string GetRandomNickname() const;

    const std::vector<Sprite>& Flags() const { return _flags; }
    const std::string& NamesFile() const { return _namesFile; }
    const std::vector<std::string>& Nicknames() const { return _nicknames; }

  private:
    std::vector<Sprite> _flags;
    std::string _namesFile;  // resource path of the plain-text list
    std::vector<std::string> _nicknames;
};
