#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/BagItemPo.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "ui/BoundPanel.h"

class Button;
class Image;
class Label;
struct BagItem;

// One item cell: the picture of an item kind, its name from the text table and, when more than one, the
// count ("x3"). The inventory shows one record of the bag per cell (init); reward lists show a kind and a
// count (setData). The cell's own button calls `onClick`.
class BagItemUI : public ComponentBase<BagItemUI>, public BoundPanel<BagItemUI> {
  public:
    using BoundPanel::BoundPanel;

    Image* bgImage = nullptr;
    Image* rawImage = nullptr;
    Label* countText = nullptr;
    Label* itemNameText = nullptr;
    Button* button = nullptr;

    // The record shown, and its place in the bag when the cell shows one.
    BagItemPo bagItemPo;
    int32_t count = 1;

    std::function<void()> onClick;

    void awake() override;

    // Shows the template's picture and binds the record (the template may be null: a kind without one
    // shows its name on a plain tile).
    void init(const BagItem* templ, const BagItemPo& record);
    // Shows one kind of item with a count, for lists of rewards; `png` "" for the kind's own picture.
    void setData(int32_t itemType, int32_t amount, const std::string& png = "");
    // Rewrites the name (current language), the count and the picture.
    void render();
    // The background colour (the inventory's selection colours).
    void setColor(Color c);

    // The picture name of a kind when the catalog gives none: "item_<kind>".
    static std::string pictureOf(int32_t itemType);

  private:
    void onBind() override;
    void onWire() override;

    std::string png_;
};
