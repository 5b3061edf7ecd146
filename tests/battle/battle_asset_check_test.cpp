// The paths the battle builds from catalogue identifiers: a row whose pictures, sounds or
// templates are missing is named with the catalogue's file and the row's line; the optional
// upgraded shot sound and upgraded bullet are never asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "battle/battle_asset_check.hpp"
#include "engine/resources/resources.hpp"

namespace {

namespace fs = std::filesystem;

// The test lays altered copies of the shipped catalogues over the real resources: Renamed writes a
// copy into a temp folder, that folder becomes an extra resource root, and LineOf finds the line
// that a fault should name. Pictures, sounds and templates still come from the default roots, so
// only the renamed rows can lack theirs.
class BattleAssetCheckTest : public ::testing::Test {
protected:
    BattleAssetCheckTest()
        : root_(fs::temp_directory_path() / ("kv_battle_assets_" + std::to_string(::getpid()))) {
        fs::create_directories(root_);
    }
    ~BattleAssetCheckTest() override {
        std::error_code ec;
        // The error_code overload does not throw on a file system error; an exception leaving a
        // destructor would end the whole test program.
        fs::remove_all(root_, ec);
    }

    // The shipped catalogue at `rel` with one identifier renamed, as an extra resource root gives it.
    std::string Renamed(const std::string& rel, const std::string& from, const std::string& to) {
        // Only the default roots are used here, so the text read is the shipped one even when
        // root_ already holds a copy.
        const kv::Resources shipped(kv::Resources::DefaultRoots());
        auto found = shipped.Find(rel, kv::Resources::kTextExtensions);
        EXPECT_TRUE(found.has_value()) << rel;
        std::stringstream text;
        text << std::ifstream(found->fullPath).rdbuf();
        std::string s = text.str();
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        // Only the first match is replaced, so `from` has to be specific enough to hit the
        // intended row; the tags around the number keep 14 from matching inside another value.
        s.replace(at, from.size(), to);
        // The copy keeps the catalogue's relative path, which is what lets it stand in for the
        // shipped file once root_ is a resource root.
        const fs::path out = root_ / (rel + ".xml");
        fs::create_directories(out.parent_path());
        std::ofstream(out) << s;
        return out.string();
    }
    static int LineOf(const std::string& file, const std::string& text) {
        std::ifstream in(file);
        std::string line;
        // Lines count from 1, as in the fault messages, which leaves 0 free to mean that the text
        // was not found.
        for (int n = 1; std::getline(in, line); ++n)
            if (line.find(text) != std::string::npos) return n;
        return 0;
    }

    fs::path root_;
};

TEST_F(BattleAssetCheckTest, ARowWithoutItsAssetsIsNamedAtItsLine) {
    // Identifier 15 has no assets of its own, so one changed number makes every path built from
    // that row miss. The other rows keep their identifiers and must add no fault.
    const std::string units = Renamed("Data/Characters/UnitData", "<UnitID>14</UnitID>", "<UnitID>15</UnitID>");
    const std::string enemies = Renamed("Data/Characters/EnemyData", "<EnemyID>14</EnemyID>", "<EnemyID>15</EnemyID>");
    const kv::Resources resources(kv::Resources::DefaultRoots({root_.string()}));

    std::vector<kv::SourceError> faults;
    BattleAssetCheck::Run(resources, faults);
    std::vector<std::string> got;
    for (auto& f : faults) got.push_back(f.Message());

    // The row's element starts one line above its identifier.
    const std::string unit = units + ":" + std::to_string(LineOf(units, "<UnitID>15</UnitID>") - 1) + ": missing ";
    const std::string enemy = enemies + ":" + std::to_string(LineOf(enemies, "<EnemyID>15</EnemyID>") - 1) + ": missing ";
    const std::string u = " (unit 15)", e = " (enemy 15)";
    // The quote opened here is closed by each expected entry after its folder name.
    const std::string frames = "picture or frame folder \"Textures/Characters/Units/Unit_15/";
    // The whole list is compared, order included: units before enemies, and within a unit the
    // templates first, then the pictures and frames, then the sound. An extra fault, such as one
    // for an optional asset, fails the test just as a missing one does.
    EXPECT_EQ(got, (std::vector<std::string>{
                       unit + "template \"Characters/Units/Unit_15\"" + u,
                       unit + "template \"Bullets/Bullet_15\"" + u,
                       unit + "picture \"Textures/Characters/Units/Unit_15/Icon\"" + u,
                       unit + frames + "Normal/Idle\"" + u,
                       unit + frames + "Upgrade/Idle\"" + u,
                       unit + frames + "Normal/Shoot\"" + u,
                       unit + frames + "Upgrade/Shoot\"" + u,
                       unit + frames + "Normal/Reload\"" + u,
                       unit + frames + "Upgrade/Reload\"" + u,
                       unit + frames + "Normal/Dead\"" + u,
                       unit + frames + "Upgrade/Dead\"" + u,
                       unit + "picture \"Textures/Characters/Units/Unit_15/Normal/Idle/1\"" + u,
                       unit + "sound \"Audios/Sounds/UnitShoots/snd_unitShoot_15\"" + u,
                       enemy + "template \"Characters/Enemies/Enemy_15\"" + e,
                       enemy + "picture or frame folder \"Textures/Characters/Enemies/Enemy_15/Idle\"" + e,
                       enemy + "picture or frame folder \"Textures/Characters/Enemies/Enemy_15/Walk\"" + e,
                       enemy + "picture or frame folder \"Textures/Characters/Enemies/Enemy_15/Attack\"" + e,
                       enemy + "picture or frame folder \"Textures/Characters/Enemies/Enemy_15/Dead\"" + e,
                       enemy + "picture \"Textures/Characters/Enemies/Enemy_15/Icon\"" + e,
                   }));
}

}  // namespace
