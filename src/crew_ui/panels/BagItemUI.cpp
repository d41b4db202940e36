/*
 * Fills one item cell, from a bag record or from a kind with a count; both ways store the values
 * and end in render(). The methods that touch the widgets call wire() first, because the widget
 * pointers may not be set yet.
 */
#include "crew_ui/panels/BagItemUI.h"

#include "core/BagItem.h"
#include "core/MyI18N.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIButton.h"

void BagItemUI::awake() {
    wire();
}

void BagItemUI::onBind() {
    if (auto* ui = gameObject().getComponent<UIButton>()) {
        button = &ui->button;
    } else {
        // A cell always carries its own button; without one the cell only shows.
        ui = &gameObject().addComponent<UIButton>(gameObject().name());
        button = &ui->button;
    }
}

void BagItemUI::onWire() {
    button->addListener([this] {
        // Runs a copy, so a handler that replaces or clears onClick does not destroy the function
        // being executed.
        if (auto f = onClick) f();
    });
}

std::string BagItemUI::pictureOf(int32_t itemType) {
    return "item_" + std::to_string(itemType);
}

void BagItemUI::init(const BagItem* templ, const BagItemPo& record) {
    wire();
    bagItemPo = record;
    count = 1;
    // A missing template and one without a picture name fall back alike: kind 7 gives "item_7".
    png_ = templ && !templ->png.empty() ? templ->png : pictureOf(record.itemType);
    render();
}

void BagItemUI::setData(int32_t itemType, int32_t amount, const std::string& png) {
    wire();
    bagItemPo.itemType = itemType;
    count = amount;
    png_ = png.empty() ? pictureOf(itemType) : png;
    render();
}

void BagItemUI::render() {
    wire();
    rawImage->sprite = png_;
    itemNameText->text = MyI18N::Lang("item_name_" + std::to_string(bagItemPo.itemType));
    countText->text = count > 1 ? "x" + std::to_string(count) : "";
}

void BagItemUI::setColor(Color c) {
    wire();
    bgImage->color = c;
}
