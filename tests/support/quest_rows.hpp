#pragma once
// One quest row of a test quest catalogue, as "Data/Quests/QuestData" holds them.
#include <string>
#include <string_view>

namespace korvane_test {

// `extraFields` go in before the row closes (stored-progress fields the catalogue should ignore).
inline std::string QuestRow(const std::string& id, int value, float requirePercent, int star, int gem,
                            float rewardPercent, std::string_view extraFields = {}) {
    return "<Quest><QuestID>" + id + "</QuestID><QuestName>Quest " + id +
           "</QuestName><RequireValue><Value>" + std::to_string(value) + "</Value><PercentIncreasePerStep>" +
           std::to_string(requirePercent) + "</PercentIncreasePerStep></RequireValue><Reward><Star>" +
           std::to_string(star) + "</Star><Gem>" + std::to_string(gem) + "</Gem><PercentIncreasePerStep>" +
           std::to_string(rewardPercent) + "</PercentIncreasePerStep></Reward>" + std::string(extraFields) +
           "</Quest>";
}

}  // namespace korvane_test
