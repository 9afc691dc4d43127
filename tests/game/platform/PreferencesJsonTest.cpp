/*
 * Stores one value through each typed setter, dumps the preferences to JSON text and parses it
 * again, so the test checks types and escaping and does not depend on key order.
 */
#include "AppTestEnv.h"

#include "engine/storage/Preferences.h"
#include "platform/desktop/PreferencesJson.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

namespace {
TEST(PreferencesJson, ListsEveryEntryWithItsJsonType) {
    AppTestEnv env;
    auto* store = engine::Preferences::getInstance();
    EXPECT_EQ(dumpPreferencesJson(), "{}");
    store->setBoolForKey("isFirstLaunch", true);
    store->setIntegerForKey("Coins", -37);
    // 0.5 and 2.25 are exact in binary, so widening the float to double adds no rounding error.
    store->setFloatForKey("f", 0.5f);
    store->setDoubleForKey("d", 2.25);
    store->setStringForKey("rate", "ratetrue");
    // A quote, a newline, a backslash and non-Latin text have to survive escaping and parsing
    // unchanged.
    store->setStringForKey("quote", "a \"b\"\n\\ नमस्ते");
    rapidjson::Document dump;
    dump.Parse(dumpPreferencesJson().c_str());
    ASSERT_FALSE(dump.HasParseError());
    ASSERT_TRUE(dump.IsObject());
    EXPECT_EQ(dump.MemberCount(), 6u);
    EXPECT_TRUE(dump["isFirstLaunch"].IsBool() && dump["isFirstLaunch"].GetBool());
    EXPECT_EQ(dump["Coins"].GetInt(), -37);
    EXPECT_DOUBLE_EQ(dump["f"].GetDouble(), 0.5);
    EXPECT_DOUBLE_EQ(dump["d"].GetDouble(), 2.25);
    EXPECT_STREQ(dump["rate"].GetString(), "ratetrue");
    EXPECT_STREQ(dump["quote"].GetString(), "a \"b\"\n\\ नमस्ते");
}

} // namespace
