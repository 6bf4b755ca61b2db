#pragma once
// A renderer's own material: named colours and floats plus keywords, the way
// game code and tweens address it (SetColor("_BaseColor", c),
// SetFloat("_FlashPower", 0.5f), EnableKeyword("UNLIT")). Every renderer owns
// one; changing it changes that renderer only.
//
// Properties the backends understand:
//   _BaseColor (white)        surface colour, alpha for sprites and particles
//   _EmissionColor (black)    added light; used while the keyword _EMISSION is on
//                             (setting a non-black emission turns it on)
//   _FlashPower (0)           0..1 blend towards _FlashColor (white), for hit flashes
//   _Glossiness (0.15)        0..1 sun glint: 0 rubber and dirt, ~0.7 car paint
//   _Char (0)                 0..1 burnt look: soot mottling over the colour (wrecks)
//   keyword UNLIT             no shading: the colour as it is
// Any other name is stored and read back, so content may carry its own.
#include "engine/content/SettingsVisitor.h"
#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class Material {
public:
    static constexpr std::string_view BASE_COLOR = "_BaseColor";
    static constexpr std::string_view EMISSION_COLOR = "_EmissionColor";
    static constexpr std::string_view FLASH_COLOR = "_FlashColor";
    static constexpr std::string_view FLASH_POWER = "_FlashPower";
    static constexpr std::string_view GLOSSINESS = "_Glossiness";
    static constexpr std::string_view CHAR = "_Char";
    static constexpr float DEFAULT_GLOSSINESS = 0.15f;
    static constexpr std::string_view EMISSION_KEYWORD = "_EMISSION";
    static constexpr std::string_view UNLIT_KEYWORD = "UNLIT";

    Material();

    void SetColor(std::string_view name, const Rgba& color);
    /// The colour, or `fallback` when the material has none of that name.
    Rgba GetColor(std::string_view name, const Rgba& fallback = Rgba::White()) const;
    bool HasColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name, float fallback = 0.0f) const;
    bool HasFloat(std::string_view name) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& Keywords() const { return _keywords; }

    // Fast paths for the backends.
    const Rgba& BaseColor() const { return _base; }
    Rgba Emission() const { return _emissionOn ? _emission : Rgba{0, 0, 0, 1}; }
    float FlashPower() const { return _flash; }
    const Rgba& FlashColor() const { return _flashColor; }
    bool Unlit() const { return _unlit; }
    float Glossiness() const { return _gloss; }
    float Char() const { return _char; }

    /// Content form: {"_BaseColor": [r,g,b,a], "_EmissionColor": ..., "_FlashPower": 0, "_keywords": ["UNLIT"]}.
    void Visit(SettingsVisitor& v);

private:
    void SyncKeywords();

    Rgba _base{1, 1, 1, 1};
    Rgba _emission{0, 0, 0, 1};
    Rgba _flashColor{1, 1, 1, 1};
    float _flash = 0;
    float _gloss = DEFAULT_GLOSSINESS;
    float _char = 0;
    bool _emissionOn = false;
    bool _unlit = false;
    std::vector<std::pair<std::string, Rgba>> _colors;   // other named colours
    std::vector<std::pair<std::string, float>> _floats;  // other named floats
    std::vector<std::string> _keywords;
};

}  // namespace Engine
