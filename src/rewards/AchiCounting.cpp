/*
 * Hooks achievement steps onto the wallet's gain events, ignoring the amounts they carry; the
 * starting gift has its own event and counts as one gold and one diamond gain.
 */
#include "rewards/AchiCounting.h"

#include "core/DataManager.h"
#include "rewards/AchiProgress.h"

void AchiCounting::listenTo(DataManager& wallet) {
    auto step = [](AchiType type) {
        return [type](int32_t, int32_t) { AchiProgress::addAchiByType(type, 1); };
    };
    wallet.addMoneyAction.add(step(AchiType::GetMoney));
    wallet.addDiamondAction.add(step(AchiType::GetDiamond));
    wallet.addIronAction.add(step(AchiType::GetIron));
    wallet.startingGiftAction.add([] {
        AchiProgress::addAchiByType(AchiType::GetMoney, 1);
        AchiProgress::addAchiByType(AchiType::GetDiamond, 1);
    });
}
