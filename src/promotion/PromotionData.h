#pragma once

#include <string>
#include <vector>

/// One promoted app as the promotion and exit pop-ups show it.
struct PromotedApp {
    std::string title;
    std::string desc;
    std::string appUrl;
    std::string iconUrl;
};

/// A strip of promoted app icons: whether to show it, and the store and icon URLs in display order.
struct PromotedAppList {
    bool visible = false;
    std::vector<std::string> appUrls;
    std::vector<std::string> iconUrls;
};

/// What the promotion feeds delivered in this run; it outlives the menus that fetched it.
struct PromotionData {
    PromotedAppList moreGames;
    PromotedAppList levelFinishGames;
    PromotedApp popupPromotion;
    PromotedApp exitPromotion;
};
