#pragma once
// A consumable battle item: identifier, name, cooldown and price, and the quantity the player
// holds, read from the preference store ("Item_Quantiy_" + ID) when the item controller is
// created. Items are a data holder only: nothing in the game adds, spends or uses them, so
// writing a quantity changes nothing.
#include <string>
#include <utility>

class ItemData {
  public:
    std::string ID;
    std::string Name;
    float TimeCountdown = 0;  // seconds
    float Price = 0;

    ItemData() = default;
    ItemData(std::string id, std::string name, float timeCountdown, float price)
        : ID(std::move(id)), Name(std::move(name)), TimeCountdown(timeCountdown), Price(price) {}
    virtual ~ItemData() = default;

    // The saved quantity as read at creation.
    int Quantity() const { return quantity_; }
    // Changes nothing: quantities are not written by the game.
    void Quantity(int) {}

  private:
    friend class ItemDataController;
    int quantity_ = 0;
};
