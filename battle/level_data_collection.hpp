#pragma once
// The level catalogue as a document: "Data/Levels/LevelData".
//
//   <LevelDataCollection><Levels>
//     <Level> <LevelIndex/> <NumberOfLanes/> <NumberOfPositionsCanBuildUnitInLane/>
//             <NumberOfUnitsAllowedDead/> <InitialGold/>
//       <Waves><Wave><Sequences>
//         <Sequence><Time>1.5</Time><Enemies><Enemy><EnemyID>01</EnemyID><Lane>1</Lane></Enemy></Enemies></Sequence>
//       </Sequences></Wave></Waves>
//     </Level>
//   </Levels></LevelDataCollection>
//
// Reading never renumbers or adjusts: that is the controller's load.
#include <optional>
#include <string>
#include <vector>

#include "battle/level_data.hpp"
#include "engine/xml/source_error.hpp"

namespace kv {
class Resources;
class XmlDocument;
}  // namespace kv

class LevelDataCollection {
  public:
    static constexpr const char* kResourcePath = "Data/Levels/LevelData";

    std::vector<LevelData> ListLevelData;

    // None with `error` (file, line, element) on a malformed document.
    static std::optional<LevelDataCollection> Read(const kv::XmlDocument& document, kv::SourceError* error);
    static std::optional<LevelDataCollection> Parse(std::string text, std::string file, kv::SourceError* error);
    // The catalogue on the resource search path.
    static std::optional<LevelDataCollection> Load(const kv::Resources& resources, kv::SourceError* error);
};
