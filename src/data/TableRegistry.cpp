/*
 * Fetches a table's text through the asset loader or straight from the packaged files, with empty
 * text when a packaged file is not found.
 */
#include "data/TableRegistry.h"

#include "data/AssetsManager.h"
#include "engine/assets/Resources.h"

std::string TableRegistry::LoadText(const Entry& entry) {
    if (entry.source == Source::AssetLoader) return AssetsManager::inst().LoadText(entry.path, "");
    auto file = engine::Resources::FindIn(engine::Resources::Source::Packaged, entry.path, {".txt", ".json"});
    if (!file) return {};
    return engine::Resources::ReadFile(*file).value_or(std::string());
}
