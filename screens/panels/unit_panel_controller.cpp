/*
 * Runs the unit panel: a list of unit buttons, a preview of the selected unit, and one upgrade row
 * per stat, paid in stars. The state the parts share is unitSelectedID and unitData, the record of
 * the unit on show. A tap on a unit changes the id and refreshes through SetInfo, whose preview
 * step is handed unitData before the stat rows read it. A tap on an upgrade button goes to the
 * unit catalogue, and the record it returns replaces unitData. AssignObject must have bound the
 * widgets and built the rows first; the static helpers need no panel instance.
 */
#include "screens/panels/unit_panel_controller.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include "core/audio_controller.hpp"
#include "core/master.hpp"
#include "engine/content/content_check.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/scene/layers.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/sprite_widget.hpp"
#include "engine/ui/texture_widget.hpp"
#include "progression/stats_controller.hpp"
#include "progression/unit_data_controller.hpp"
#include "progression/unit_upgrade_data.hpp"
#include "screens/panels/unit_preview_widgets.hpp"
#include "screens/panels/unit_select_list.hpp"
#include "screens/panels/upgrade_row_look.hpp"
#include "screens/tutorial_controller.hpp"
#include "screens/ui_controller_menu.hpp"

KV_REGISTER_TYPE(UnitPanelController, kv::Behaviour) {
    t.Field("previewScale", &UnitPanelController::previewScale)
        .Method("OnOpen", &UnitPanelController::OnOpen)
        .Method("SetInfo", &UnitPanelController::SetInfo)
        .Method("UnitSelect_OnClick", &UnitPanelController::UnitSelect_OnClick)
        .Method("UpgradeButton_OnClick", &UnitPanelController::UpgradeButton_OnClick);
}

namespace {

using Asset = kv::ContentCheck::Asset;

// The rows the panel shows when there is no unit catalogue to ask.
const std::vector<std::string> kDefaultStats = {"Damage", "Health", "AttackSpeed", "Range", "Critical"};

// The templates, pictures and sound the panel builds its names from.
const bool kAssetCheck = [] {
    kv::ContentCheck::AddAssetCheck([](const kv::Resources& resources, std::vector<kv::SourceError>& faults) {
        auto need = [&](const std::string& path, Asset kind) {
            kv::ContentCheck::Require(resources, path, kind, "unit panel", 0, "", faults);
        };
        need(UnitPanelController::kUnitSelectButtonTemplate, Asset::Template);
        need(UnitPanelController::kStatsItemTemplate, Asset::Template);
        need(UnitPanelController::kUnitLockIcon, Asset::Picture);
        need(UnitPanelController::kProgressDone, Asset::Picture);
        need(UnitPanelController::kProgressOpen, Asset::Picture);
        for (const std::string& stat : kDefaultStats) need(UnitPanelController::kStatIconFolder + stat, Asset::Picture);
        need(std::string(AudioController::kSoundFolder) + UnitPanelController::kBuySound, Asset::Sound);
    });
    return true;
}();

// The text doubles as the key, so two different messages are reported separately.
void Warn(const std::string& message) { kv::Log::WarningOnce(message, message); }

// The root must not be null, because its name goes into the warning. A missing object or widget
// yields an empty reference, so one absent label does not stop the others from being bound.
template <class T>
kv::Ref<T> WidgetNamed(kv::GameObject* root, const char* name) {
    kv::GameObject* obj = Master::GetChildByName(root, name);
    T* widget = obj ? obj->GetComponent<T>() : nullptr;
    if (!widget) Warn("UnitPanelController: no \"" + std::string(name) + "\" with its widget below " + root->name());
    return widget;
}

kv::GameObject* ChildNamed(kv::GameObject* root, const char* name) {
    kv::GameObject* obj = Master::GetChildByName(root, name);
    if (!obj) Warn("UnitPanelController: no \"" + std::string(name) + "\" below " + root->name());
    return obj;
}

void SetText(const kv::Ref<kv::Label>& label, const std::string& text) {
    if (kv::Label* l = label.Get()) l->SetText(text);
}

// "AttackSpeed" reads "Attack Speed".
std::string DisplayName(std::string_view stat) {
    std::string out;
    // A space goes before each capital except a leading one, so a run of capitals would be split
    // letter by letter.
    for (size_t i = 0; i < stat.size(); ++i) {
        if (i > 0 && stat[i] >= 'A' && stat[i] <= 'Z') out += ' ';
        out += stat[i];
    }
    return out;
}

// These strings must match the stat names in the catalogue's list, which also name the rows and
// their icons. An unlisted name shows as 0.
float StatValue(const UnitData& d, std::string_view stat) {
    if (stat == "Damage") return d.Damage;
    if (stat == "Health") return d.Health;
    if (stat == "AttackSpeed") return d.AttackSpeed;
    if (stat == "Range") return d.Range;
    if (stat == "Critical") return d.Critical;
    return 0.0f;
}

// The picture of a unit button, on a texture or sprite widget.
kv::Widget* ButtonPicture(kv::GameObject* button) {
    // A null button gives a null picture, which lets callers pass a reference that has expired and
    // test just the result.
    kv::GameObject* icon = button ? Master::GetChildByName(button, "Icon") : nullptr;
    if (!icon) return nullptr;
    if (auto* t = icon->GetComponent<kv::TextureWidget>()) return t;
    return icon->GetComponent<kv::SpriteWidget>();
}

void SetPicture(kv::Widget* picture, const std::string& path) {
    // A dynamic_cast of null gives null, so a missing picture falls through both lines without
    // effect.
    if (auto* t = dynamic_cast<kv::TextureWidget*>(picture)) t->SetTexture(path);
    if (auto* s = dynamic_cast<kv::SpriteWidget*>(picture)) s->SetSprite(path);
}

void Reposition(kv::GameObject* grid) {
    if (!grid) return;
    if (kv::Grid* g = grid->GetComponent<kv::Grid>()) g->Reposition();
}

// With no stats controller the balance is 0, so upgrades that cost stars are dimmed.
int StarBalance() {
    const StatsController* stats = Master::Stats.Get();
    return stats ? stats->Star() : 0;
}

}  // namespace

// Shared helpers ------------------------------------------------------------------------------

std::string UnitPanelController::FormatNumber(float value) {
    // Hand-edited counters grow stats out of the float range, or to widths no row has room for.
    if (std::isnan(value)) return "0";
    // Positive infinity reads as the maximum text, negative infinity as "0".
    if (std::isinf(value)) return value > 0 ? kMaxText : "0";
    char text[32];
    const float magnitude = std::fabs(value);
    // From one million upwards the number is shortened. The sign is kept, since the magnitude
    // picks the unit but the value itself is divided.
    if (magnitude >= 1e6f) {
        static constexpr std::pair<float, char> kUnits[] = {{1e12f, 'T'}, {1e9f, 'B'}, {1e6f, 'M'}};
        for (const auto& [unit, suffix] : kUnits) {
            // Units are tried from large to small, so the upper bound matters for 'T': 2e15 fits
            // no unit and drops to the scientific form below.
            if (magnitude < unit || magnitude >= unit * 1000.0f) continue;
            const auto [end, ec] = std::to_chars(text, text + sizeof text, value / unit, std::chars_format::fixed, 1);
            if (ec != std::errc()) return "0";
            std::string shown(text, end);
            // A trailing ".0" is cut: 3000000 becomes "3.0" and then "3M", while 2500000 stays
            // "2.5M".
            if (shown.size() > 2 && shown.compare(shown.size() - 2, 2, ".0") == 0) shown.resize(shown.size() - 2);
            return shown + suffix;
        }
        // Reached from about 1e15 upwards, where the result looks like "2.0e+15".
        const auto [end, ec] = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, 1);
        return ec == std::errc() ? std::string(text, end) : std::string("0");
    }
    // Without a format argument to_chars writes the shortest text that reads back as the same
    // float, so 1.5 shows as "1.5" and 45 as "45".
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("0");
}

// "Unit_07_Lock" gives {"07", "Lock"}, and a further "_2" at the end would be ignored. Fewer than
// two underscores gives two empty strings.
std::pair<std::string, std::string> UnitPanelController::ParseButtonName(std::string_view name) {
    const size_t first = name.find('_');
    if (first == std::string_view::npos) return {};
    const size_t second = name.find('_', first + 1);
    if (second == std::string_view::npos) return {};
    const size_t third = name.find('_', second + 1);
    const std::string_view state =
        name.substr(second + 1, third == std::string_view::npos ? std::string_view::npos : third - second - 1);
    return {std::string(name.substr(first + 1, second - first - 1)), std::string(state)};
}

bool UnitPanelController::IsFixedRangeUnit(std::string_view unitID) {
    return std::any_of(std::begin(kFixedRangeUnits), std::end(kFixedRangeUnits),
                       [&](const char* id) { return unitID == id; });
}

float UnitPanelController::ExpFraction(float exp, float maxExp) {
    // Written as a negated comparison so that a NaN maximum is turned away along with zero and
    // negative ones.
    if (!(maxExp > 0.0f) || !std::isfinite(exp)) return 0.0f;
    const float f = exp / maxExp;
    // A finite exp over a tiny maximum can still overflow to infinity, which counts as 0 here.
    // Otherwise 50 of 200 gives 0.25, and 250 of 200 is clamped to 1.
    if (!std::isfinite(f)) return 0.0f;
    return std::clamp(f, 0.0f, 1.0f);
}

kv::GameObject* UnitPanelController::MakeUnitButton(const ObjectTemplate& buttonTemplate, kv::GameObject* grid,
                                                    const UnitData& unit, bool locked, kv::World& world) {
    kv::GameObject* button = buttonTemplate.Instantiate(grid, &world);
    if (!button) return nullptr;
    // The name is where the button keeps its unit: ParseButtonName reads the id and state back
    // from it. A unit id must therefore contain no underscore, or it would be cut short there.
    button->SetName("Unit_" + unit.UnitID + "_" + (locked ? kLockState : kUnlockedState));
    if (kv::Widget* picture = ButtonPicture(button)) {
        if (locked) {
            SetPicture(picture, kUnitLockIcon);
            picture->SetColor(kv::Color{kLockedGrey, kLockedGrey, kLockedGrey, 1.0f});
        } else {
            SetPicture(picture, kUnitIconPrefix + unit.UnitID + kUnitIconSuffix);
        }
    } else {
        Warn("Prefabs/" + buttonTemplate.name() + ": no \"Icon\" picture in a unit button");
    }
    // Both lock decorations are hidden for locked and unlocked units alike; a locked button is
    // told apart by its grey lock picture.
    if (kv::GameObject* lock = Master::GetChildByName(button, "LockIcon")) lock->SetActive(false);
    if (kv::GameObject* value = Master::GetChildByName(button, "UnlockAtLevelValue")) {
        // The value normally sits in a group with its caption or frame, and the whole group is
        // hidden. When it hangs directly below the button, just the value is hidden, as switching
        // off its parent would take the button away.
        kv::GameObject* group = value->parent() && value->parent() != button ? value->parent() : value;
        group->SetActive(false);
    }
    return button;
}

void UnitPanelController::TintUnitButtons(const std::vector<kv::Ref<kv::GameObject>>& buttons,
                                          std::string_view selectedID) {
    // The selection is found by comparing the id in the button's name, not by index. An expired
    // reference has no picture and is skipped before its name is read. The colour set here
    // replaces the one MakeUnitButton gave a locked button.
    for (const auto& ref : buttons) {
        kv::GameObject* button = ref.Get();
        kv::Widget* picture = ButtonPicture(button);
        if (!picture) continue;
        const bool selected = ParseButtonName(button->name()).first == selectedID;
        const float c = selected ? 1.0f : kUnselectedGrey;
        picture->SetColor(kv::Color{c, c, c, 1.0f});
    }
}

kv::GameObject* UnitPanelController::ShowUnitFigure(std::string_view unitID, kv::GameObject* showPanel,
                                                    kv::GameObject* position, float scale, kv::World& world) {
    // Adds a new figure below showPanel and returns it. An earlier figure is not removed here, so
    // that is left to the caller.
    if (!showPanel) return nullptr;
    const ObjectTemplate figureTemplate = Master::LoadUnitTemplate(unitID);
    kv::GameObject* figure = figureTemplate.Instantiate(showPanel, &world);
    if (!figure) return nullptr;
    figure->SetLayerRecursively(kv::Layers::UI);
    // The scale goes on the "Sprite" child, so the figure's own root keeps the scale it was
    // created with.
    if (kv::GameObject* sprite = figure->FindChild("Sprite"))
        sprite->transform().SetLocalScale(kv::Vec3(scale, scale, scale));
    else
        Warn("Prefabs/" + figureTemplate.name() + ": no \"Sprite\" child for the panel's figure");
    // Copies the world position, because the marker and the figure may have different parents.
    // Without a marker the figure stays where its template puts it.
    if (position) figure->transform().SetPosition(position->transform().position());
    // A figure on show: taps go to the panel's buttons, not to the unit.
    for (kv::Collider2D* c : figure->GetComponentsInChildren<kv::Collider2D>(true)) c->SetEnabled(false);
    return figure;
}

kv::GameObject* UnitPanelController::HubPanel(int index) {
    const UIControllerMenu* hub = Master::UIMenu.Get();
    return hub ? hub->Panel(index) : nullptr;
}

// Set-up ----------------------------------------------------------------------------------------

void UnitPanelController::Awake() { AssignObject(); }

void UnitPanelController::AssignObject() {
    if (isAssign) return;
    // Set before the work is done, so a call that stops early, for example because the rows'
    // parent is missing, is not repeated.
    isAssign = true;
    kv::GameObject* self = gameObject();
    unitPanel = self;
    pf_unitSelectButton = Master::LoadTemplate(kUnitSelectButtonTemplate);
    if (kv::GameObject* select = ChildNamed(self, "UnitSelect")) unitSelectPanel = ChildNamed(select, "Units");

    // From here down, a lookup that fails leaves its reference empty and logs a warning, and the
    // remaining lookups still run.
    UnitPreview::unitPreviewPanel = ChildNamed(self, "UnitPreviewPanel");
    UnitPreview::unitShowPanel = ChildNamed(self, "UnitShow");
    UnitPreview::unitPosition = ChildNamed(self, "UnitPos");
    UnitPreview::unitNameLabel = WidgetNamed<kv::Label>(self, "UnitNameLabel");
    UnitPreview::unitLevel = WidgetNamed<kv::Label>(self, "UnitLevelLabel");
    UnitPreview::unitExpSlider = WidgetNamed<kv::Slider>(self, "UnitExpSlider");
    UnitPreview::unitPriceLabel = WidgetNamed<kv::Label>(self, "UnitPriceLabel");
    UnitPreview::unitTimeCountdownLabel = WidgetNamed<kv::Label>(self, "UnitTimeCountdownLabel");
    UnitPreview::unitAmmoLabel = WidgetNamed<kv::Label>(self, "UnitAmmoLabel");
    UnitPreview::unitNumberOfShootToUpgradeLabel = WidgetNamed<kv::Label>(self, "NumberOfShootToUpgradeLabel");

    UpgradeStats::upgradeStatsPanel = ChildNamed(self, "UpgradeStats");
    UpgradeStats::upgradeStatsDetailPanel =
        UpgradeStats::upgradeStatsPanel ? ChildNamed(UpgradeStats::upgradeStatsPanel.Get(), "Stats") : nullptr;
    UpgradeStats::listUpgradeStatsDetail.clear();
    kv::GameObject* rows = UpgradeStats::upgradeStatsDetailPanel.Get();
    // With no parent for the rows the map stays empty. The refresh then finds no row to fill, and
    // a tap on an upgrade button is rejected as lying outside a stat row.
    if (!rows) return;
    const ObjectTemplate rowTemplate = Master::LoadTemplate(kStatsItemTemplate);
    const UnitDataController* units = Master::UnitData.Get();
    for (const std::string& stat : units ? units->listStatsItem : kDefaultStats) {
        kv::GameObject* row = rowTemplate.Instantiate(rows, &world());
        // The other rows use the same template, so the loop ends at the first failure and keeps
        // the rows made so far.
        if (!row) break;
        // The row's name must equal its key in the map: the tap handler climbs from the button to
        // the row and uses this name as the stat to upgrade.
        row->SetName(stat);
        UpgradeStatsItemDetail detail = UpgradeStatsItemDetail::Bind(row, kStatsItemTemplate);
        if (kv::TextureWidget* icon = detail.icon.Get()) icon->SetTexture(kStatIconFolder + stat);
        SetText(detail.title, DisplayName(stat));
        UpgradeStats::listUpgradeStatsDetail[stat] = std::move(detail);
    }
    // Laid out once after the loop, when the rows that could be made are in place.
    Reposition(rows);
}

// Filling ---------------------------------------------------------------------------------------

void UnitPanelController::OnOpen() {
    // SetInfo asks for the list again, which costs nothing once it has been filled and is a second
    // try if this one did not succeed.
    SetListUnit();
    SetInfo();
    if (TutorialController* tutorial = Master::Tutorial.Get())
        tutorial->CheckAndContinueNextStepTutorial(TutorialController::TutorialsIndex::UpgradeStatsOfUnit, -1);
}

// The order matters: the stat rows take their values from unitData, which the preview step is
// handed to fill, so running them first could show the previous unit's numbers.
void UnitPanelController::SetInfo() {
    SetListUnit();
    SetUnitPreview();
    SetStatsAndUpgradeInfo();
}

void UnitPanelController::SetListUnit() {
    // The flag holds what Fill returned, so a fill that reports false is tried again on the next
    // refresh, and a successful one keeps its buttons from then on.
    if (isSetListUnit) return;
    isSetListUnit = UnitSelectList::Fill(unitSelectPanel.Get(), pf_unitSelectButton, UnitSelectList::IsLockedByLevel,
                                         listUnitSelectButton, unitSelectedID, world());
}

void UnitPanelController::SetUnitSelectButtonTexture() { TintUnitButtons(listUnitSelectButton, unitSelectedID); }

void UnitPanelController::SetUnitPreview() {
    const UnitPreviewWidgets common{UnitPreview::unitPreviewPanel, UnitPreview::unitShowPanel,
                                    UnitPreview::unitPosition,     UnitPreview::unitNameLabel,
                                    UnitPreview::unitLevel,        UnitPreview::unitExpSlider};
    // When the shared part reports that it could not show the unit, the labels below keep their
    // old text, as unitData may not belong to the selected id.
    if (!common.Show(unitSelectedID, previewScale, unitData, unitShow, world())) return;
    SetText(UnitPreview::unitPriceLabel, std::to_string(unitData.Price));
    SetText(UnitPreview::unitTimeCountdownLabel, FormatNumber(unitData.TimeCountdownSelect));
    // An ammo count of -1 is a marker and not a number to print, so it is replaced by a text.
    SetText(UnitPreview::unitAmmoLabel,
            unitData.NumberOfAmmoToReload == -1 ? std::string(kNoAmmoText) : std::to_string(unitData.NumberOfAmmoToReload));
    SetText(UnitPreview::unitNumberOfShootToUpgradeLabel, std::to_string(unitData.NumberOfShootToUpgrade));
}

void UnitPanelController::SetButtonEnabled(kv::Panel* upgradeButtonPanel, bool enabled) {
    UpgradeRowLook::SetButtonEnabled(upgradeButtonPanel, enabled, kDimmedAlpha);
}

void UnitPanelController::SetRangeRowFixed(bool fixed) {
    // A panel whose stat list has no range row has nothing to switch.
    const auto it = UpgradeStats::listUpgradeStatsDetail.find(kRangeStat);
    if (it == UpgradeStats::listUpgradeStatsDetail.end()) return;
    const UpgradeStatsItemDetail& row = it->second;
    // The alert and the progress row take turns: fixed shows the alert and hides the progress, and
    // the reverse brings both back.
    if (kv::Label* alert = row.alertLabel.Get()) {
        alert->gameObject()->SetActive(fixed);
        if (fixed) alert->SetText(kFixedRangeAlert);
    }
    if (kv::GameObject* progress = row.upgradeProgress.Get()) progress->SetActive(!fixed);
    // Passing false enables the button whatever the balance. SetStatsAndUpgradeInfo therefore
    // calls this before its loop, which then decides by count and price.
    SetButtonEnabled(row.upgradeButtonPanel.Get(), !fixed);
    if (fixed) SetText(row.starRequire, "0");
}

void UnitPanelController::SetStatsAndUpgradeInfo() {
    // Clears what a previously shown fixed-range unit left behind. The loop below does not touch
    // the alert or the visibility of the progress row, so they would otherwise carry over to the
    // next unit.
    SetRangeRowFixed(false);
    const UnitDataController* units = Master::UnitData.Get();
    // Without a unit on show there is nothing to buy.
    const bool known = units && units->GetUnitDataByID(unitSelectedID);
    const std::vector<std::string>& stats = units ? units->listStatsItem : kDefaultStats;
    for (const std::string& stat : stats) {
        const auto it = UpgradeStats::listUpgradeStatsDetail.find(stat);
        if (it == UpgradeStats::listUpgradeStatsDetail.end()) continue;
        const UpgradeStatsItemDetail& row = it->second;
        // The buttons are switched off, but the texts and progress icons of the rows stay as they
        // were.
        if (!known) {
            SetButtonEnabled(row.upgradeButtonPanel.Get(), false);
            continue;
        }
        const int n = units->GetCurrentUpgradedStats(unitSelectedID, stat);
        SetText(row.statsValueLabel, FormatNumber(StatValue(unitData, stat)));
        // Past the cap there is no next price to ask for (and the doubling would overflow).
        const int price = n < kMaxUpgrade ? units->GetStarRequireUpgrade(unitSelectedID, stat) : 0;
        SetText(row.starRequire, n < kMaxUpgrade ? std::to_string(price) : std::string(kMaxText));
        SetUpgradeButton(price, row.upgradeButtonPanel.Get(), n);
        SetProgressUpgrade(n, row.ProgressIcons());
    }
    // Has to follow the loop, which writes a price and may enable the button for the range row as
    // well; run earlier, the fixed look would be overwritten.
    if (known && IsFixedRangeUnit(unitSelectedID)) SetRangeRowFixed(true);
}

bool UnitPanelController::SetUpgradeButton(int requireStar, kv::Panel* upgradeButtonPanel, int currentUpgradeProgress) {
    // With 14 upgrades, 30 stars and a price of 30 the button is on; with 29 stars, or with 15
    // upgrades, it is off.
    const bool enabled = currentUpgradeProgress <= kMaxUpgrade - 1 && StarBalance() >= requireStar;
    SetButtonEnabled(upgradeButtonPanel, enabled);
    return enabled;
}

void UnitPanelController::SetProgressUpgrade(int value, const std::vector<kv::TextureWidget*>& icons) {
    UpgradeRowLook::SetProgress(value, icons, kProgressDone, kProgressOpen);
}

// Taps ------------------------------------------------------------------------------------------

void UnitPanelController::UnitSelect_OnClick(kv::GameObject* unitSelectButton) {
    // When the tap yields no unit, the selection and the preview stay unchanged and just the tint
    // is applied again.
    if (std::optional<std::string> id = UnitSelectList::TappedUnit(unitSelectButton)) {
        unitSelectedID = std::move(*id);
        SetInfo();
    }
    SetUnitSelectButtonTexture();
}

void UnitPanelController::UpgradeButton_OnClick(kv::GameObject* button) {
    if (TutorialController* tutorial = Master::Tutorial.Get())
        tutorial->CheckAndFinishTutorial(TutorialController::TutorialsIndex::UpgradeStatsOfUnit);
    // The row is three levels above the button. Each step is tested first, so a button hung higher
    // in the tree ends as a null row and the tap is ignored.
    kv::GameObject* row = button && button->parent() && button->parent()->parent()
                              ? button->parent()->parent()->parent()
                              : nullptr;
    if (!row) return;
    const std::string stat = row->name();
    // Checks the name against the map before it is used as a stat, so the name of some unrelated
    // object never reaches the catalogue.
    if (!UpgradeStats::listUpgradeStatsDetail.count(stat)) {
        Warn("UnitPanelController: an upgrade button outside a stat row (\"" + stat + "\")");
        return;
    }
    UnitDataController* units = Master::UnitData.Get();
    if (!units || !units->GetUnitDataByID(unitSelectedID)) return;
    // The returned record carries the values to show after the purchase. Without one unitData is
    // kept, and the rows are redrawn either way.
    if (std::optional<UnitData> record = units->doUpgradeUnitData(unitSelectedID, stat)) unitData = std::move(*record);
    // Redraws the rows alone: the selected unit is the same, so its figure and preview need not be
    // set up again. A lower balance can dim the other rows' buttons too.
    SetStatsAndUpgradeInfo();
}
