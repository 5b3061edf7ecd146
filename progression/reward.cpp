/*
 * Reads a quest reward from XML, refusing unknown children before any value.
 */
#include "progression/reward.hpp"

#include "battle/catalogue_xml.hpp"
#include "engine/xml/xml_element.hpp"

bool Reward::Read(const kv::XmlElement& element, Reward& out, kv::SourceError* error) {
    // Stops at the first fault: a bad Gem leaves Star already written.
    return CatalogueXml::OnlyChildren(element, {"Star", "Gem", "PercentIncreasePerStep"}, error) &&
           element.ReadChild("Star", out.Star, error) && element.ReadChild("Gem", out.Gem, error) &&
           element.ReadChild("PercentIncreasePerStep", out.PercentIncreasePerStep, error);
}
