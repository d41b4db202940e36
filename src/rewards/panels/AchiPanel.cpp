#include "rewards/panels/AchiPanel.h"

#include <string>

#include "core/AchiPo.h"
#include "core/GameTexts.h"
#include "core/MyI18N.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "rewards/panels/AchiItem.h"
#include "ui/OpenUI.h"

AchiPanel::AchiPanel(PanelSlots<AchiPanel> slots)
    : BoundPanel(std::move(slots)), AchiDefList(AchiDef::all()) {}

// A copy is a new panel: it binds its own widgets and makes its own rows.
AchiPanel::AchiPanel(const AchiPanel& other)
    : ComponentBase<AchiPanel>(other),
      SingleInstance<AchiPanel>(other),
      AchiProgress(other),
      BoundPanel<AchiPanel>(other),
      AchiItemPrefab(other.AchiItemPrefab),
      AchiDefList(other.AchiDefList),
      prefabHolder_(other.prefabHolder_) {}

// Defined here because the header only forward-declares PanelBinder, and unique_ptr needs the full
// type to delete it.
AchiPanel::~AchiPanel() = default;

void AchiPanel::awake() {
    bind();
}

void AchiPanel::onBind() {
    openUI = gameObject().getComponent<OpenUI>();
}

void AchiPanel::start() {
    // Hidden until the menu opens it; a panel already asked to show stays.
    if (!openUI || !openUI->isShow) gameObject().setActive(false);
}

void AchiPanel::setItemTemplate(std::shared_ptr<GameObject> holder, GameObject& row) {
    // The row is kept as a plain pointer to an object under the holder, so sharing the holder is
    // what keeps it valid.
    prefabHolder_ = std::move(holder);
    AchiItemPrefab = &row;
}

void AchiPanel::buildRows() {
    World* world = gameObject().world();
    // Without a world or a template the list stays empty, so the next open tries again.
    if (!world || !AchiItemPrefab) return;
    for (std::size_t i = 0; i < AchiDefList.size(); ++i) {
        const AchiDef& def = AchiDefList[i];
        GameObject& row = world->instantiate(*AchiItemPrefab, content);
        row.setName("AchiItem" + std::to_string(i));
        row.setActive(true);
        AchiItem* item = row.getComponent<AchiItem>();
        AchiItemList.push_back(item);
        // A definition without a record gets one now; it reaches storage with the next save.
        item->init(def, AchiProgress::getOrMake(def.achiType));
    }
}

void AchiPanel::open() {
    bind();
    // init already renders a new row, so only rows from an earlier opening need renderAuto.
    if (AchiItemList.empty())
        buildRows();
    else
        for (AchiItem* item : AchiItemList) item->renderAuto();
    up_title->text = GameTexts::get("achi_title");
    openUI->Show_alpha();
}
