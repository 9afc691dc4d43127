#pragma once

#include <string>

/// One candidate app of a promotion feed, as the feed writes it.
struct PromotionEntry {
    std::string appPackage;
    std::string title;
    std::string desc;
    std::string urlApp;
    std::string urlImage;
};
