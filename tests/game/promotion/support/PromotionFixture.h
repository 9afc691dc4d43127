#pragma once

#include "AppTestEnv.h"
#include "FeedServer.h"

#include "promotion/MenuPromotion.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

/// A host whose installed apps are a set the test fills; it records the addresses it is asked to open.
class InstalledAppsHost : public RecordingHost {
public:
    std::set<std::string> installed;
    std::vector<std::string> openedUrls;
    bool appInstalledOrNot(const std::string& packageId) override { return installed.count(packageId) != 0; }
    void OpenUrl(std::string url) override { openedUrls.push_back(std::move(url)); }
};

/// One menu's promotion against a feed server on loopback, on a fixed clock that tests move by whole days.
class PromotionFixture : public ::testing::Test {
protected:
    static constexpr const char* kFolder = "/games/lexavo/";

    void SetUp() override;
    void TearDown() override;

    /// Builds a fresh menu promotion in a running scene and starts it.
    MenuPromotion* startMenu();
    /// Moves the clock on by `days` days.
    void passDays(int days);
    /// Returns the feed folder's path of a file ("/games/lexavo/<file>").
    static std::string at(const std::string& file) { return kFolder + file; }
    /// Returns true when the writable directory holds `file`.
    bool hasFile(const std::string& file) const;
    /// Taps the centre of `node` through the engine's touch input.
    static void tap(const engine::Node* node);
    /// Returns the writable directory's `file` as text.
    std::string readFile(const std::string& file) const;

    AppTestEnv env;
    InstalledAppsHost host;
    FeedServer server;
    std::vector<std::pair<float, std::string>> opened;
    std::time_t now = 1'800'000'000;
};
