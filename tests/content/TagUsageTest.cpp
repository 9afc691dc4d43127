// Every literal tag the game's code looks up must exist in the English strings.
#include <gtest/gtest.h>

#include <filesystem>

#include "ContentTestSupport.h"

namespace content {
namespace {

TEST(TagUsage, FindsLiteralTagsOfTheLookupCalls) {
    const std::string code = R"(
        auto* a = createLabelBasedOnLang("Play", 42);
        auto* b = createLabelBasedOnLang( "How to play" , 35);
        std::string c = LanguageTranslator::getInstance()->getTranslatorStringWithTag("NoInternet");
        createButtonTextLabel("Sound", 35);
        m_hud->createToast("wrongToast");
        createLabelBasedOnLang(tag, 30);
        m_toast = createLabelBasedOnLang("", 30);
        createLabelBasedOnLangX("NotACall", 1);
    )";
    EXPECT_EQ(tagsUsedInSource(code),
              (std::set<std::string>{"Play", "How to play", "NoInternet", "Sound", "wrongToast"}));
}

TEST(TagUsage, EveryTagUsedInTheGameIsInTheEnglishFile) {
    rapidjson::Document english;
    english.Parse(test::asset("LocalData/En_LocalizedData.json").c_str());
    ASSERT_TRUE(english.IsObject());
    const std::filesystem::path src = std::filesystem::path(LEXAVO_SOURCE_DIR) / "src";
    if (!std::filesystem::exists(src)) GTEST_SKIP() << "no game sources yet";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        for (const std::string& tag : tagsUsedInSource(readTextFile(entry.path().string())))
            EXPECT_TRUE(english.HasMember(tag.c_str())) << "tag \"" << tag << "\" used in " << entry.path() << " is missing";
    }
}

}  // namespace
}  // namespace content
