/*
 * Reads a quest requirement from XML, checking the child names before any value.
 */
#include "progression/require_value.hpp"

#include "battle/catalogue_xml.hpp"
#include "engine/xml/xml_element.hpp"

bool RequireValue::Read(const kv::XmlElement& element, RequireValue& out, kv::SourceError* error) {
    // The first fault ends the chain, so `out` may be half filled.
    return CatalogueXml::OnlyChildren(element, {"Value", "PercentIncreasePerStep"}, error) &&
           element.ReadChild("Value", out.Value, error) &&
           element.ReadChild("PercentIncreasePerStep", out.PercentIncreasePerStep, error);
}
