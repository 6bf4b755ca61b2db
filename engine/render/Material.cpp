/*
 * Stores named colours, floats and keywords, and keeps the names the backends know in fields of
 * their own so that drawing needs no string search. Setters and getters test those names first and
 * fall back to a linear search of the lists for other names. The keyword list is the source of
 * truth for `_emissionOn` and `_unlit`, which have to be synced after each change to it.
 */
#include "engine/render/Material.h"

#include <algorithm>

namespace Engine {

Material::Material() = default;

void Material::SetColor(std::string_view name, const Rgba& color) {
    if (name == BASE_COLOR) {
        _base = color;
    } else if (name == EMISSION_COLOR) {
        _emission = color;
        // A colour with some red, green or blue switches the keyword on; alpha does not count.
        // Setting black later leaves the keyword on, so only DisableKeyword or a new keyword list
        // turns it off.
        if (color.r > 0 || color.g > 0 || color.b > 0) EnableKeyword(EMISSION_KEYWORD);
    } else if (name == FLASH_COLOR) {
        _flashColor = color;
    } else {
        for (auto& [n, c] : _colors)
            if (n == name) {
                c = color;
                return;
            }
        _colors.emplace_back(std::string(name), color);
    }
}

Rgba Material::GetColor(std::string_view name, const Rgba& fallback) const {
    if (name == BASE_COLOR) return _base;
    if (name == EMISSION_COLOR) return _emission;
    if (name == FLASH_COLOR) return _flashColor;
    for (auto& [n, c] : _colors)
        if (n == name) return c;
    return fallback;
}

bool Material::HasColor(std::string_view name) const {
    // The built-in names count as present even if they were never set, matching GetColor, which
    // ignores `fallback` for them.
    if (name == BASE_COLOR || name == EMISSION_COLOR || name == FLASH_COLOR) return true;
    return std::any_of(_colors.begin(), _colors.end(), [&](auto& p) { return p.first == name; });
}

void Material::SetFloat(std::string_view name, float value) {
    if (name == FLASH_POWER) {
        // Built-in floats are clamped on the way in, so 1.4 is stored as 1; floats under other
        // names are kept as given.
        _flash = Math::Clamp01(value);
        return;
    }
    if (name == GLOSSINESS) {
        _gloss = Math::Clamp01(value);
        return;
    }
    if (name == CHAR) {
        _char = Math::Clamp01(value);
        return;
    }
    for (auto& [n, f] : _floats)
        if (n == name) {
            f = value;
            return;
        }
    _floats.emplace_back(std::string(name), value);
}

float Material::GetFloat(std::string_view name, float fallback) const {
    if (name == FLASH_POWER) return _flash;
    if (name == GLOSSINESS) return _gloss;
    if (name == CHAR) return _char;
    for (auto& [n, f] : _floats)
        if (n == name) return f;
    return fallback;
}

bool Material::HasFloat(std::string_view name) const {
    if (name == FLASH_POWER || name == GLOSSINESS || name == CHAR) return true;
    return std::any_of(_floats.begin(), _floats.end(), [&](auto& p) { return p.first == name; });
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) _keywords.emplace_back(keyword);
    SyncKeywords();
}

void Material::DisableKeyword(std::string_view keyword) {
    // Removes every copy, since a list filled through Visit is not checked for duplicates as
    // EnableKeyword does.
    std::erase_if(_keywords, [&](const std::string& k) { return k == keyword; });
    SyncKeywords();
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

void Material::SyncKeywords() {
    _emissionOn = IsKeywordEnabled(EMISSION_KEYWORD);
    _unlit = IsKeywordEnabled(UNLIT_KEYWORD);
}

void Material::Visit(SettingsVisitor& v) {
    v.Field("_keywords", _keywords);
    // The visitor can replace the list directly, so the cached flags are refreshed before anything
    // reads them.
    SyncKeywords();
    v.Field("_BaseColor", _base);
    // The visitor works on a copy so that a changed emission goes through SetColor and turns its
    // keyword on, even if the content lists no keywords. This has to follow the keyword field,
    // which could otherwise overwrite the added keyword. An unchanged colour leaves the keywords
    // alone.
    Rgba emission = _emission;
    v.Field("_EmissionColor", emission);
    if (emission != _emission) SetColor(EMISSION_COLOR, emission);
    v.Field("_FlashColor", _flashColor);
    v.Range("_FlashPower", _flash, 0.0f, 1.0f);
    v.Range("_Glossiness", _gloss, 0.0f, 1.0f);
    v.Range("_Char", _char, 0.0f, 1.0f);
}

}  // namespace Engine
