/*
 * Turns plain rows of test data into the XML text of a level or an enemy catalogue. A test fills
 * the rows, often naming only the first fields, and a builder joins them into one document, with
 * floats printed by a shared helper. No state is kept between calls. Texts go in unescaped, so
 * ids, names and coin lists must not hold characters such as < or &.
 */
#pragma once
// Builders of small catalogue documents for the battle tests.
#include <string>
#include <utility>
#include <vector>

namespace battle_test {

struct SequenceRow {
    float time = 0.0f;
    std::vector<std::pair<std::string, int>> enemies;  // EnemyID, Lane
};
using WaveRow = std::vector<SequenceRow>;

// Tests fill this by position, as in {1, 3, 5, 2, 150, {...}}. The first five fields are all int,
// so a new order would compile and silently swap their values.
struct LevelRow {
    int levelIndex = 1;
    int lanes = 3;
    int positions = 5;
    int allowedDead = 2;
    int gold = 150;
    std::vector<WaveRow> waves;
};

// std::to_string prints six decimals, which are cut back here: 2.5 goes from "2.500000" to "2.5".
inline std::string Number(float v) {
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    // For 100 the zeros are cut only as far as the point, leaving "100." and then "100", so the
    // zeros of the whole part survive.
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

inline std::string LevelXml(const std::vector<LevelRow>& levels) {
    std::string x = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<LevelDataCollection>\n<Levels>\n";
    for (const LevelRow& l : levels) {
        x += "<Level>\n<LevelIndex>" + std::to_string(l.levelIndex) + "</LevelIndex>\n<NumberOfLanes>" +
             std::to_string(l.lanes) + "</NumberOfLanes>\n<NumberOfPositionsCanBuildUnitInLane>" +
             std::to_string(l.positions) + "</NumberOfPositionsCanBuildUnitInLane>\n<NumberOfUnitsAllowedDead>" +
             std::to_string(l.allowedDead) + "</NumberOfUnitsAllowedDead>\n<InitialGold>" + std::to_string(l.gold) +
             "</InitialGold>\n<Waves>\n";
        for (const WaveRow& w : l.waves) {
            x += "<Wave><Sequences>\n";
            for (const SequenceRow& s : w) {
                x += "<Sequence><Time>" + Number(s.time) + "</Time><Enemies>";
                for (auto& [id, lane] : s.enemies)
                    x += "<Enemy><EnemyID>" + id + "</EnemyID><Lane>" + std::to_string(lane) + "</Lane></Enemy>";
                x += "</Enemies></Sequence>\n";
            }
            x += "</Sequences></Wave>\n";
        }
        x += "</Waves>\n</Level>\n";
    }
    x += "</Levels>\n</LevelDataCollection>\n";
    return x;
}

// Only the id has no useful default, so {"01"} is already a complete enemy.
struct EnemyRow {
    std::string id;
    float health = 100.0f;
    float damage = 10.0f;
    float moveSpeed = 20.0f;
    float attackSpeed = 40.0f;
    float range = 60.0f;
    std::string name = "Walker";
    std::string ability = "the common undead";
    std::string coinDrop = "1,2";
};

inline std::string EnemyXml(const std::vector<EnemyRow>& enemies) {
    std::string x = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<EnemyDataCollection>\n<Enemies>\n";
    for (const EnemyRow& e : enemies)
        x += "<Enemy><EnemyID>" + e.id + "</EnemyID><EnemyName>" + e.name + "</EnemyName><Health>" +
             Number(e.health) + "</Health><Damage>" + Number(e.damage) + "</Damage><MoveSpeed>" +
             Number(e.moveSpeed) + "</MoveSpeed><AttackSpeed>" + Number(e.attackSpeed) +
             "</AttackSpeed><Range>" + Number(e.range) + "</Range><Ability>" + e.ability +
             "</Ability><CoinDrop>" + e.coinDrop + "</CoinDrop></Enemy>\n";
    x += "</Enemies>\n</EnemyDataCollection>\n";
    return x;
}

// n sequences of one enemy "01" in lane 1 at times base, base + 1, ...
inline WaveRow Wave(int sequences, float base = 2.0f) {
    WaveRow w;
    // Wave(3) gives the times 2, 3 and 4; Wave(0) gives a wave without sequences.
    for (int i = 0; i < sequences; ++i) w.push_back({base + static_cast<float>(i), {{"01", 1}}});
    return w;
}

}  // namespace battle_test
