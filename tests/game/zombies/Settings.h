/*
 * Writes one setting of a component from a test, going through the same Visit the component offers
 * to any visitor. A missing name or a wrong type throws, so a misspelt setting cannot pass
 * unnoticed.
 */
#pragma once
// Sets a component's settings by name in tests, through its own Visit.
#include "engine/content/SettingsVisitor.h"
#include "engine/scene/Component.h"

#include <string>

namespace ZombieTest {

template <class T>
void SetSetting(Engine::Component& c, std::string_view name, const T& value) {
    struct Setter : Engine::SettingsVisitor {
        std::string_view name;
        const T* value;
        bool found = false;
        void OnField(std::string_view n, const Engine::FieldCodecBase& codec, void* field, unsigned) override {
            if (n != name) return;
            // Codecs are compared by address, so T must be exactly the field's type: an int for a
            // float field throws before the cast below can write through a wrong pointer.
            if (&codec != &Engine::FieldCodec<T>::Get()) throw std::runtime_error("setting '" + std::string(n) + "' has another type");
            *static_cast<T*>(field) = *value;
            found = true;
        }
    } setter;
    setter.name = name;
    setter.value = &value;
    c.Visit(setter);
    if (!setter.found) throw std::runtime_error("no setting '" + std::string(name) + "'");
}

}  // namespace ZombieTest
