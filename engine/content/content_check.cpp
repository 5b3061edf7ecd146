#include "engine/content/content_check.hpp"

#include "engine/content/content_loader.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/world.hpp"

namespace kv {
namespace {
std::vector<ContentCheck::Check>& Checks() {
    static std::vector<ContentCheck::Check> c;
    return c;
}
}  // namespace

void ContentCheck::AddCheck(Check check) { Checks().push_back(std::move(check)); }

std::vector<SourceError> ContentCheck::Run(const Resources& resources) {
    std::vector<SourceError> faults;
    ContentLoader loader(resources);
    World scratch;
    auto scenes = resources.ListAllRecursive("Scenes", ".xml");
    auto templates = resources.ListAllRecursive("Prefabs", ".xml");
    auto clips = resources.ListAllRecursive("Animations", ".xml");
    for (size_t root = 0; root < resources.roots().size(); ++root) {
        for (auto& e : scenes)
            if (e.root == root)
                if (auto f = loader.CheckSceneFile(scratch, e.name, e.fullPath)) faults.push_back(*f);
        for (auto& e : templates)
            if (e.root == root)
                if (auto f = loader.CheckTemplateFile(scratch, e.name, e.fullPath)) faults.push_back(*f);
        for (auto& e : clips)
            if (e.root == root)
                if (auto f = loader.CheckClipFile(e.name, e.fullPath)) faults.push_back(*f);
    }
    for (auto& check : Checks()) check(resources, faults);
    return faults;
}

}  // namespace kv
