#pragma once
// One entry of a loot table: an object template dropped with a weight. A plain record, so scene
// content fills a LootScript's table as a list of records.
#include <string>

#include "engine/content/template_ref.hpp"

struct DropCurrency {
    std::string name;
    kv::TemplateRef item;
    int dropRarity = 0;
};
