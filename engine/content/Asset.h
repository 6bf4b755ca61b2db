#pragma once
// A configuration asset: a plain data record (a Level, a CarSkin, the item
// weights ...) stored as a JSON file {"asset": "Level", ...settings}. Every
// reference to the same file shares one instance for the run.
#include <string>
#include <string_view>

namespace Engine {

class SettingsVisitor;
class ReadContext;

#define WY_ASSET(Name)                                                  \
public:                                                                 \
    static constexpr std::string_view TYPE = #Name;                     \
    std::string_view TypeName() const override { return TYPE; }         \
                                                                        \
private:

class Asset {
public:
    virtual ~Asset() = default;
    virtual std::string_view TypeName() const = 0;
    virtual void Visit(SettingsVisitor&) {}
    /// Runs once after the settings are read (derive state, check values).
    virtual void OnLoaded() {}
    /// Checks the values once they are read, reporting faults the types alone
    /// cannot show (a weight below zero, limits the wrong way round) at their
    /// place in the file. Runs before OnLoaded; an asset with faults is not kept.
    virtual void Check(ReadContext&) const {}

    /// Content path of the file it came from ("levels/level_01.json").
    const std::string& AssetPath() const { return _assetPath; }
    /// The file name without folder and extension ("level_01").
    std::string AssetName() const;

private:
    friend class ContentLibrary;
    std::string _assetPath;
};

}  // namespace Engine
