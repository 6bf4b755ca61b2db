#pragma once
// The item table that every spawn point draws from, for every car and every
// level: item templates with their relative weights.
//   {"asset": "CarItemsConfig", "_items": [{"CarItem": "items/saw.json", "Weight": 1}, ...]}
#include "engine/content/Asset.h"
#include "engine/content/SettingsVisitor.h"
#include "engine/content/Template.h"
#include "engine/ui/SpriteSheet.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class ContentLibrary;
}

namespace Game {

class CarItemsConfig : public Engine::Asset {
    WY_ASSET(CarItemsConfig)

public:
    struct Weights {
        Engine::TemplateRef CarItem;  // an item template
        float Weight = 1;             // relative chance, 0 or more

        void Visit(Engine::SettingsVisitor& v) {
            v.Field("CarItem", CarItem);
            v.Field("Weight", Weight, Engine::FieldDomain::AtLeast(0));
        }
    };

    void Visit(Engine::SettingsVisitor& v) override { v.Field("_items", _items); }

    /// An item template drawn by weight, or nullptr when the table is empty.
    std::shared_ptr<const Engine::Template> GenerateItem() const;
    /// The index GenerateItem would use for the next draw (-1 for an empty table).
    int GenerateIndex() const;

    std::vector<Weights>& Items() { return _items; }
    const std::vector<Weights>& Items() const { return _items; }

    /// The item type ("Saw") of a template by the item component it carries;
    /// "Unknown" when it carries none.
    static std::string TypeOf(const Engine::Template& tpl);
    /// The icon an item template gives its item (empty when it has none).
    static Engine::SpriteRef IconOf(const Engine::Template& tpl, Engine::ContentLibrary* library);

private:
    std::vector<Weights> _items;
};

}  // namespace Game
