// The content the game ships names no missing picture, sound, clip or template, and every path
// the game builds from its catalogues is there, apart from the dialogs still to be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/content_check.hpp"
#include "engine/resources/resources.hpp"

namespace {

TEST(ShippedAssets, NothingTheGameLoadsIsMissing) {
    // Opened by code, not made yet. One that appears must leave this list.
    std::vector<std::string> awaited = {};
    const kv::Resources resources(kv::Resources::DefaultRoots());
    for (const kv::SourceError& f : kv::ContentCheck::RunAssets(resources)) {
        auto it = std::find(awaited.begin(), awaited.end(), f.Message());
        if (it == awaited.end())
            ADD_FAILURE() << f.Message();
        else
            awaited.erase(it);
    }
    for (const std::string& gone : awaited) ADD_FAILURE() << "no longer missing, drop it from the list: " << gone;
}

}  // namespace
