#pragma once
// The enemy catalogue as a document: "Data/Characters/EnemyData".
//
//   <EnemyDataCollection><Enemies>
//     <Enemy><EnemyID>01</EnemyID><EnemyName/><Health/><Damage/><MoveSpeed/><AttackSpeed/>
//            <Range/><Ability/><CoinDrop/></Enemy>
//   </Enemies></EnemyDataCollection>
#include <optional>
#include <string>
#include <vector>

#include "battle/enemy_data.hpp"
#include "engine/xml/source_error.hpp"

namespace kv {
class Resources;
class XmlDocument;
}  // namespace kv

class EnemyDataCollection {
  public:
    static constexpr const char* kResourcePath = "Data/Characters/EnemyData";

    std::vector<EnemyData> ListEnemiesData;

    // None with `error` (file, line, element) on a malformed document.
    static std::optional<EnemyDataCollection> Read(const kv::XmlDocument& document, kv::SourceError* error);
    static std::optional<EnemyDataCollection> Parse(std::string text, std::string file, kv::SourceError* error);
    // The catalogue on the resource search path.
    static std::optional<EnemyDataCollection> Load(const kv::Resources& resources, kv::SourceError* error);

    // The document in the format above; numbers in the shortest form that reads back exactly.
    std::string ToXml() const;
};
