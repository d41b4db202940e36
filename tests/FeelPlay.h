#pragma once
// The command layer's scripted play through every action a player has, each followed by time for its
// answer (toast, flying gains, cue) to show, ending in a screenshot by key: the play the feel tests drive
// headless and in a window, from a record with every action open.
inline constexpr const char* kFeelPlay = R"(wait 2
tap SignPanel/button
wait 2.5
tap OfflinePanel/button
wait 3
tap achiButton
wait 1.2
drag 640 150 640 520
wait 0.2
drag 640 150 640 520
wait 0.2
tap AchiPanel/AchiItem9/getButton
wait 3
tap AchiPanel/up/CloseButton
wait 1
tap buildButton
wait 1
tap BuildPanel/BuildItem2/researchButton
wait 3
tap BuildPanel/BuildItem0/buildButton
wait 0.6
drag 430 420 900 250
wait 0.2
tap PreviewBuildButtons/ok
wait 3
tapon machine1_0
wait 0.8
tap UpPanel/upButton
wait 3
tap UpPanel/up/CloseButton
wait 1
tapon machine1_1
wait 0.8
tap UpPanel/sellButton
wait 0.6
tap MsgBoxUI/tipBox2/tipBox2_okButton
wait 3
tap boatButton
wait 0.8
tap BoatShopPanel/buyButton
wait 3
tap BoatShopPanel/up/CloseButton
wait 1
tap buyPeopleButton
wait 0.8
tap HeroZhaomPanel/h1_bgButton
tap HeroZhaomPanel/buyButton
wait 3
tap HeroZhaomPanel/up/CloseButton
wait 1
tap heroButton
wait 0.8
tap HeroPanel/useButton
wait 0.8
tap BagPanel/upButton
wait 3
tap BagPanel/up/CloseButton
wait 1
tap HeroPanel/up/CloseButton
wait 1
tap shopButton
wait 0.8
tap ShopManager/image1_buyButton
wait 1.1
tapxy 150 40
wait 3
key F12
wait 0.5
)";

