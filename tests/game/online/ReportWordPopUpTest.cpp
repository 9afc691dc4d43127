#include "PopUpFixture.h"

#include "online/ReportWordPopUp.h"
#include "world/StatsManager.h"

#include "engine/ui/EditBox.h"

#include <gtest/gtest.h>

namespace {

using ReportWordPopUpTest = PopUpFixture;

TEST_F(ReportWordPopUpTest, AWordReportNeedsTextAndANetworkAndIsSentOnce) {
    StatsManager::getInstance()->setCurrentLevelLetters("C,A,T");
    auto* popUp = open<ReportWordPopUp>();
    popUp->sendButtonCallBack();
    EXPECT_EQ(bridge.calls, Calls{"toast:Please Enter your words"});

    auto* box = popUp->getEditBox();
    popUp->editBoxTextChanged(box, "CTA");
    popUp->editBoxTextChanged(box, "");
    EXPECT_EQ(popUp->getEnteredText(), "CTA") << "erasing keeps the last word";
    bridge.network = false;
    bridge.calls.clear();
    popUp->sendButtonCallBack();
    EXPECT_EQ(bridge.calls, Calls{"toast:Check your Internet"});
    EXPECT_TRUE(results.empty());

    bridge.network = true;
    bridge.calls.clear();
    popUp->sendButtonCallBack();
    popUp->sendButtonCallBack();
    EXPECT_EQ(bridge.calls, Calls{"event:reportword,level=C,A,T,userReport=CTA"});
    seconds(0.7);
    EXPECT_TRUE(results.empty());
    seconds(0.2);
    EXPECT_EQ(bridge.calls.back(), "toast:Thanks for Your Feedback");
    EXPECT_EQ(results, Calls{"close"});
}

} // namespace
