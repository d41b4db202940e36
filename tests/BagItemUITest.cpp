// The item cell that the inventory and the reward lists share: picture, name in the current language and
// the count shown only above one.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "core/BagItem.h"
#include "crew_ui/panels/BagItemUI.h"
#include "crew_ui/panels/BagItemUILayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace {
class BagItemUITest : public UiFixture {
  protected:
    BagItemUI& cell() {
        GameObject& obj = BagItemUILayout::build(*canvasRoot);
        step(kFrame);
        return *obj.getComponent<BagItemUI>();
    }
};
}  // namespace

TEST_F(BagItemUITest, ShowsPictureNameAndCountInBothLanguages) {
    BagItemUI& c = cell();
    EXPECT_TRUE(c.binder().ok());
    MyI18N::Instance().change(LanguageType::Chinese);
    c.setData(11, 3);
    EXPECT_EQ(c.rawImage->sprite, "item_11");
    EXPECT_EQ(c.itemNameText->text, "红色药丸");
    EXPECT_EQ(c.countText->text, "x3");
    MyI18N::Instance().change(LanguageType::English);
    c.render();
    EXPECT_EQ(c.itemNameText->text, "Red Pill");

    // One record of the bag: the template's picture, no count.
    BagItem templ{ItemType::m4_豆腐脑, ItemQuality::base_, "tofu_png"};
    c.init(&templ, BagItemPo{3});
    EXPECT_EQ(c.rawImage->sprite, "tofu_png");
    EXPECT_EQ(c.itemNameText->text, "Tofu Brain");
    EXPECT_EQ(c.countText->text, "");
    EXPECT_EQ(c.bagItemPo.itemType, 3);
}

TEST_F(BagItemUITest, TheCellsButtonCallsItsAction) {
    BagItemUI& c = cell();
    int clicks = 0;
    c.onClick = [&] { ++clicks; };
    c.setData(0, 1);
    ASSERT_TRUE(tap("BagItemUI"));
    EXPECT_EQ(clicks, 1);
}
