/*
 * Tests how a tag becomes text on screen: the translator looks it up in the current language's
 * table, then in the English one, and finally shows the tag itself. The current language is the
 * global me_Language, which has to be set before LoadTranslationFile reads the tables. The first
 * fixture tests lookup and failed loads with small and deliberately broken files. The later tests
 * check which font, weight, size and capitals a label gets for a language.
 */
#include "WorldTestEnv.h"

#include "app/Globals.h"
#include "localisation/LangLabel.h"
#include "localisation/LanguageTranslator.h"

#include "engine/base/Director.h"
#include "engine/text/Label.h"

#include <gtest/gtest.h>

namespace {

class LanguageTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each file covers one case: "Odd" is a number in English, Tamil lacks "Next", Hindi has a
        // number for it, the Odia text breaks off and the Bengali file holds an array. None is
        // written for Gujarati.
        env.writeAsset("LocalData/En_LocalizedData.json", R"({"Play": "Play", "Next": "Next", "Odd": 5})");
        env.writeAsset("LocalData/Tamil_LocalizedData.json", R"({"Play": "விளையாடு", "Odd": "ஒற்றை"})");
        env.writeAsset("LocalData/Hindi_LocalizedData.json", R"({"Play": "खेलें", "Next": 7})");
        env.writeAsset("LocalData/Odia_LocalizedData.json", "{\"Play\": \"ଖେଳ");
        env.writeAsset("LocalData/Bengali_LocalizedData.json", R"(["Play"])");
    }

    // Sets the language before loading, because the load picks its file by the global. The load's
    // outcome is not checked here, so after a failed load the answer comes from the tables already
    // held.
    std::string lookUp(const std::string& language, const std::string& tag) {
        me_Language = language;
        translator->LoadTranslationFile();
        return translator->getTranslatorStringWithTag(tag);
    }

    WorldTestEnv env;
    LanguageTranslator* translator = LanguageTranslator::getInstance();
};

TEST_F(LanguageTranslatorTest, LooksUpTheLanguageThenEnglishThenTheTag) {
    struct Case {
        const char* language;
        const char* tag;
        const char* text;
    };
    // Tables are loaded again for each case. For HINDI and "Next", the number 7 is passed over and
    // the English "Next" is used. For ENGLISH and "Odd", 5 is no text either, so the tag is
    // returned.
    const Case cases[] = {
        {"TAMIL", "Play", "விளையாடு"},
        {"TAMIL", "Next", "Next"},          // only in English
        {"TAMIL", "Missing", "Missing"},    // in neither file
        {"ENGLISH", "Play", "Play"},
        {"HINDI", "Next", "Next"},          // a value that is not text falls back to English
        {"ENGLISH", "Odd", "Odd"},          // ... and to the tag when English has no text either
        {"NOT_A_LANGUAGE", "Play", "Play"}, // an unknown language reads the English file
    };
    for (const Case& c : cases) EXPECT_EQ(lookUp(c.language, c.tag), c.text) << c.language << " " << c.tag;
}

TEST_F(LanguageTranslatorTest, AFileThatDoesNotLoadKeepsTheEarlierTables) {
    // Loads a good table first, so there is something to keep. An English fallback would give
    // "Play" below, which tells a kept Tamil table from a replaced one.
    EXPECT_EQ(lookUp("TAMIL", "Play"), "விளையாடு");
    // Truncated, not an object, missing: each leaves the Tamil table in place.
    for (const char* language : {"ODIA", "BANGLA", "GUJARATI"}) EXPECT_EQ(lookUp(language, "Play"), "விளையாடு");
}

TEST_F(LanguageTranslatorTest, BeforeAnyLoadOrWithoutFilesTagsShowAsThemselves) {
    // One unreadable text is enough to refuse the pair, even though the other is a valid empty
    // object.
    EXPECT_FALSE(translator->loadTablesFromText("not json", "{}"));
    // Two empty objects are a valid load. They leave both tables without entries, so the lookup
    // below can only give back the tag.
    ASSERT_TRUE(translator->loadTablesFromText("{}", "{}"));
    me_Language = "ENGLISH";
    EXPECT_EQ(translator->getTranslatorStringWithTag("Complete"), "Complete");
    // A hundred thousand open brackets test nesting depth: the load has to return false instead of
    // exhausting the stack.
    const std::string deep(100000, '[');
    EXPECT_FALSE(translator->loadTablesFromText(deep, deep));
}

TEST_F(LanguageTranslatorTest, AnEmptyLanguageBecomesEnglishOnLookUp) {
    me_Language.clear();
    // The result is ignored on purpose. What counts is the side effect, as the lookup itself
    // writes ENGLISH into the global.
    translator->getTranslatorStringWithTag("Play");
    EXPECT_EQ(me_Language, "ENGLISH");
}

TEST(LanguageFilesTest, EachLanguageHasItsTable) {
    // The language name and the file name differ here: BANGLA reads the Bengali file.
    EXPECT_EQ(LanguageTranslator::getFileForLanguage("BANGLA"), "LocalData/Bengali_LocalizedData.json");
    EXPECT_EQ(LanguageTranslator::getFileForLanguage("KANNADA"), "LocalData/Kannada_LocalizedData.json");
    EXPECT_EQ(LanguageTranslator::getFileForLanguage(""), "LocalData/En_LocalizedData.json");
}

TEST(LangLabelStyleTest, EnglishUsesTheDisplayFontOtherLanguagesBoldSystemArial) {
    for (const char* language :
         {"ENGLISH", "HINDI", "KANNADA", "TELUGU", "TAMIL", "MALAYALAM", "MARATHI", "BANGLA", "ODIA", "GUJARATI"}) {
        const LangLabelStyle style = getLangLabelStyle(language, 40.0f);
        // One flag drives the three expectations: English has the display font, neither system nor
        // bold, and the other nine languages have Arial with both set. The size of 40 passes
        // through unchanged.
        const bool english = std::string(language) == "ENGLISH";
        EXPECT_EQ(style.fontFile, english ? "fonts/FUTURAXK_0.TTF" : "fonts/arial.ttf") << language;
        EXPECT_EQ(style.systemFont, !english) << language;
        EXPECT_EQ(style.bold, !english) << language;
        EXPECT_FLOAT_EQ(style.fontSize, 40.0f);
    }
}

TEST(LangLabelStyleTest, PerLanguageSizesAndCapitals) {
    // An entry for the language replaces the base size, so MALAYALAM gets 25 instead of 40.
    // Without an entry the base stays, as for ENGLISH. The entry is found by name, not position:
    // TAMIL is second in its list and still gets 27.
    EXPECT_FLOAT_EQ(getLangFontSize("MALAYALAM", 40, {{"MALAYALAM", 25}, {"BANGLA", 25}}), 25);
    EXPECT_FLOAT_EQ(getLangFontSize("TAMIL", 42, {{"MALAYALAM", 30}, {"TAMIL", 27}}), 27);
    EXPECT_FLOAT_EQ(getLangFontSize("ENGLISH", 40, {{"MALAYALAM", 25}}), 40);
    EXPECT_EQ(toUpperAscii("Tamil Nadu"), "TAMIL NADU");
    // Only ASCII letters change, so the UTF-8 bytes of Tamil text must come through untouched.
    EXPECT_EQ(toUpperAscii("தமிழ்நாடு"), "தமிழ்நாடு");
}

} // namespace

namespace {

class LangLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // "Language" is left out of the Tamil file, so that a label can show English text while
        // Tamil is the current language.
        env.writeAsset("LocalData/En_LocalizedData.json", R"({"Language": "Language", "Play": "Play"})");
        env.writeAsset("LocalData/Tamil_LocalizedData.json", R"({"Play": "விளையாடு"})");
    }
    // Labels are autoreleased: a frame drains the pool they went to.
    void TearDown() override {
        engine::Director::getInstance()->stepFrames(1);
        engine::Director::destroyInstance();
    }
    void load(const char* language) {
        me_Language = language;
        LanguageTranslator::getInstance()->LoadTranslationFile();
    }
    WorldTestEnv env{true};
};

TEST_F(LangLabelTest, LabelsUseTheFontOfTheLanguage) {
    struct Case {
        const char* language;
        const char* tag;
        const char* text;
        const char* font;
        bool bold;
    };
    const Case cases[] = {
        {"ENGLISH", "Play", "Play", "fonts/FUTURAXK_0.TTF", false},
        {"TAMIL", "Play", "விளையாடு", "fonts/arial.ttf", true},
        // Only in English: the English text, still drawn in the Tamil screen's font.
        {"TAMIL", "Language", "Language", "fonts/arial.ttf", true},
        {"TAMIL", "NoSuchTag", "NoSuchTag", "fonts/arial.ttf", true},
    };
    for (const Case& c : cases) {
        load(c.language);
        // The RefPtr holds the autoreleased label for the whole round, whatever happens to the
        // pool.
        engine::RefPtr<engine::Label> label(createLangLabel(c.tag, 30.0f));
        ASSERT_TRUE(label) << c.language << " " << c.tag;
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->getSystemFontName(), c.font) << c.language;
        EXPECT_EQ(label->isBold(), c.bold) << c.language;
        EXPECT_FLOAT_EQ(label->getFontSize(), 30.0f);
    }
}

TEST_F(LangLabelTest, CapitalsOnlyForTheNamedEnglishText) {
    load("ENGLISH");
    // Names the one tag to be shown in capitals. "Play" is created with the same options and keeps
    // its spelling.
    const LangLabelOptions capitals{"Language"};
    engine::RefPtr<engine::Label> language(createLangLabel("Language", 40.0f, capitals));
    engine::RefPtr<engine::Label> play(createLangLabel("Play", 40.0f, capitals));
    ASSERT_TRUE(language && play);
    EXPECT_EQ(language->getString(), "LANGUAGE");
    EXPECT_EQ(play->getString(), "Play");
    engine::RefPtr<engine::Label> place(createLangTextLabel("Tamil Nadu", 45.0f, true, true));
    ASSERT_TRUE(place);
    EXPECT_EQ(place->getString(), "TAMIL NADU");
    EXPECT_FALSE(place->isBold());

    load("TAMIL");
    // The same call as for English, but with Tamil as the language the text keeps its small
    // letters and turns to bold Arial. The language decides here, not the script of the text.
    engine::RefPtr<engine::Label> shown(createLangTextLabel("Tamil Nadu", 45.0f, true, true));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getString(), "Tamil Nadu");
    EXPECT_EQ(shown->getSystemFontName(), "fonts/arial.ttf");
    EXPECT_TRUE(shown->isBold());
    // This function ignores the current language: with Tamil loaded, the number is still drawn in
    // the display font.
    engine::RefPtr<engine::Label> number(createDisplayFontLabel("25", 30.0f));
    ASSERT_TRUE(number);
    EXPECT_EQ(number->getSystemFontName(), "fonts/FUTURAXK_0.TTF");
}

} // namespace
