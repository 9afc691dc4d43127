// The ad operations. No ad service is connected yet: the placements never load, so nothing ever shows.
#include "app/GameController.h"

void GameController::cacheAds() {}

void GameController::showBanner() {}

void GameController::showInterstial() {}

void GameController::showVideoAd() {}
