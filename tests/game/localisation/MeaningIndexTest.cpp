#include "WorldTestEnv.h"

#include "localisation/MeaningIndex.h"

#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// A small index in the shipped format: sorted words, sense pairs, irregular forms pointing to their lemma.
constexpr const char* kFixture = "bake\tv\tcook in an oven\n"
                                 "cat\tn\ta small feline\tv\tbeat with a whip\n"
                                 "geese\t=\tgoose\n"
                                 "goose\tn\ta web-footed bird\n"
                                 "happy\ta\tfeeling joy\n"
                                 "loop\t=\tloop\n"
                                 "pony\tn\ta small horse\n";

class MeaningIndexTest : public ::testing::Test {
protected:
    void SetUp() override { index->unload(); }
    void TearDown() override { index->unload(); }

    std::string headwordOf(const std::string& word) {
        const auto m = index->findMeaning("ENGLISH", word);
        return m ? m->headword : std::string("-");
    }

    MeaningIndex* index = MeaningIndex::getInstance();
};

TEST_F(MeaningIndexTest, FindsWordsTheirIrregularFormsAndRegularEndings) {
    ASSERT_EQ(index->loadFromText(kFixture), 7u);
    struct Case {
        const char* word;
        const char* headword;
    };
    const Case cases[] = {
        {"CAT", "cat"},   {"C,A,T", "cat"},     {"cats", "cat"},   {"GEESE", "goose"}, {"PONIES", "pony"},
        {"BAKED", "bake"}, {"BAKING", "bake"},  {"HAPPY", "happy"}, {"DOG", "-"},      {"", "-"},
        {"CA T", "-"},    {"LOOP", "-"},        {"s", "-"},
    };
    for (const Case& c : cases) EXPECT_EQ(headwordOf(c.word), c.headword) << c.word;
    const auto cat = index->findMeaning("ENGLISH", "CAT");
    ASSERT_TRUE(cat);
    ASSERT_EQ(cat->senses.size(), 2u);
    EXPECT_EQ(cat->senses[0].partOfSpeech, "noun");
    EXPECT_EQ(cat->senses[1].partOfSpeech, "verb");
    EXPECT_EQ(cat->senses[1].definition, "beat with a whip");
}

TEST_F(MeaningIndexTest, MalformedAndUnsortedLinesAreNeverFound) {
    const std::string text = "ant\tn\tan insect\n"
                             "bee\tx\tunknown part of speech\n"
                             "cow\tn\n"
                             "dog\tn\ta pet\n"
                             "cat\tn\tout of order\n"
                             "eel\t=\n"
                             "\n"
                             "fox\tn\ta wild dog\tv\t\n"
                             "gnu\tn\tan antelope";  // no line end at the close
    EXPECT_EQ(index->loadFromText(text), 7u) << "indexed: every rising word with a tab after it";
    for (const char* missing : {"BEE", "COW", "CAT", "EEL", "FOX"}) EXPECT_EQ(headwordOf(missing), "-") << missing;
    EXPECT_EQ(headwordOf("ANT"), "ant");
    EXPECT_EQ(headwordOf("DOG"), "dog");
    EXPECT_EQ(headwordOf("GNU"), "gnu");
}

TEST_F(MeaningIndexTest, SurvivesEmptyAndHostileText) {
    const std::string hostile[] = {"", std::string(1000, '\t'), std::string("cat\tn\t\0\xff\n", 8),
                                   std::string(100000, 'a') + "\tn\tlong\n", "\n\n\n"};
    for (const std::string& text : hostile) {
        index->loadFromText(text);
        EXPECT_TRUE(index->isLoaded());
        EXPECT_EQ(headwordOf("CAT"), "-");
    }
}

TEST_F(MeaningIndexTest, LoadsTheEnglishAssetOnFirstLookUpOnly) {
    WorldTestEnv env;
    env.writeAsset("Meanings/English_Meanings.txt", kFixture);
    EXPECT_FALSE(index->findMeaning("HINDI", "CAT"));
    EXPECT_FALSE(index->isLoaded()) << "a language without meanings reads nothing";
    EXPECT_EQ(headwordOf("GEESE"), "goose");
    EXPECT_TRUE(index->isLoaded());
    env.writeAsset("Meanings/English_Meanings.txt", "zebra\tn\ta striped horse\n");
    EXPECT_EQ(headwordOf("CAT"), "cat") << "the index is read once";
}

// Each Indian language reads its own glossary asset on its first look-up, with the parts of speech the
// glossaries name beyond WordNet's four.
TEST_F(MeaningIndexTest, EachIndianLanguageReadsItsOwnAsset) {
    WorldTestEnv env;
    env.writeAsset("Meanings/Kannada_Meanings.txt", "ಅವನು\tpron\the\nಮನೆ\tn\thouse; home\n");
    env.writeAsset("Meanings/Bengali_Meanings.txt", "এবং\tconj\tand\nজল\tn\twater\tv\tburn\n");
    env.writeAsset("Meanings/Odia_Meanings.txt", "ଘର\t-\thouse\n");
    struct Case {
        const char* language;
        const char* word;
        const char* text;  // the card's lines, or "-" for no meaning
    };
    const Case cases[] = {
        {"KANNADA", "ಮ,ನೆ", "noun: house; home"}, {"KANNADA", "ಅವನು", "pronoun: he"},
        {"BANGLA", "জল", "noun: water\nverb: burn"},   {"BANGLA", "এবং", "conjunction: and"},
        {"ODIA", "ଘର", "house"},                   {"TAMIL", "வீடு", "-"},
        {"KANNADA", "ಜಲ", "-"},                    {"HINDI", "ಮನೆ", "-"},
    };
    for (const Case& c : cases) {
        const auto m = index->findMeaning(c.language, c.word);
        EXPECT_EQ(m ? m->getText() : std::string("-"), c.text) << c.language << " " << c.word;
    }
    EXPECT_TRUE(index->isLoaded("TAMIL")) << "a missing asset is read once and misses cleanly";
}

TEST_F(MeaningIndexTest, MissingAssetMissesCleanly) {
    WorldTestEnv env;
    EXPECT_FALSE(index->findMeaning("ENGLISH", "CAT"));
    EXPECT_TRUE(index->isLoaded());
}

TEST_F(MeaningIndexTest, ShippedIndexKnowsEverydayWordsOfTheLevels) {
    WorldTestEnv env(true);
    for (const char* word : {"CAT", "DOG", "WATER", "HOUSE", "GEESE", "RUNNING", "HAPPIER", "TREES", "WALKED"}) {
        const auto m = index->findMeaning("ENGLISH", word);
        ASSERT_TRUE(m) << word;
        EXPECT_FALSE(m->senses.empty()) << word;
        for (const WordSense& s : m->senses) EXPECT_FALSE(s.definition.empty()) << word;
    }
    EXPECT_FALSE(index->findMeaning("ENGLISH", "QXZJ"));
}

} // namespace

namespace {

class ShippedMeaningsTest : public ::testing::Test {
protected:
    void SetUp() override { MeaningIndex::getInstance()->unload(); }
    void TearDown() override { MeaningIndex::getInstance()->unload(); }

    // "lead: definition" of the first sense, or "-" when the word has none.
    static std::string firstSense(const char* language, const std::string& word) {
        const auto m = MeaningIndex::getInstance()->findMeaning(language, word);
        if (!m || m->senses.empty()) return "-";
        return m->senses.front().getLead() + ": " + m->senses.front().definition;
    }

    // The lines of a reviewed sense list under tools/content, each split at its tabs.
    static std::vector<std::vector<std::string>> senseList(const std::string& path) {
        std::ifstream in(std::string(LEXAVO_SOURCE_DIR) + "/tools/content/" + path);
        std::vector<std::vector<std::string>> lines;
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            std::vector<std::string> fields;
            std::stringstream split(line);
            for (std::string f; std::getline(split, f, '\t');) fields.push_back(f);
            lines.push_back(fields);
        }
        return lines;
    }

    WorldTestEnv env{true};
};

TEST_F(ShippedMeaningsTest, CommonWordsOpenWithTheirCommonSense) {
    struct Case {
        const char* word;
        const char* opening;  // what the first sense starts with
    };
    const Case cases[] = {
        {"ATE", "past tense of eat: take in solid food"},
        {"ETA", "noun: the 7th letter of the Greek alphabet"},
        {"TEA", "noun: a beverage made by steeping tea leaves"},
        {"SAT", "past tense of sit: be seated"},
        {"MAY", "noun: the month following April"},
        {"MARCH", "noun: the month following February"},
        {"WILL", "noun: the capability of conscious choice"},
        {"BILL", "noun: a statute in draft"},
        {"LIVE", "verb: inhabit or live in"},
        {"READ", "verb: interpret something that is written or printed"},
        {"WAS", "past tense of be: "},
        {"SAW", "past tense of see: perceive by sight"},
        {"ROSE", "past tense of rise: move upward"},
        {"DOES", "present tense of do: "},
        {"WATER", "noun: binary compound that occurs at room temperature"},
        {"GIVEN", "past participle of give: "},
        {"ASS", "noun: hardy and sure-footed animal"},
    };
    for (const Case& c : cases) EXPECT_EQ(firstSense("ENGLISH", c.word).rfind(c.opening, 0), 0u) << c.word << ": " << firstSense("ENGLISH", c.word);
}

// Senses are ranked one by one, so a common noun and a common verb of one word both reach the two a card shows;
// the reviewed first senses put the animal or the object first where the tagged texts seldom met it.
TEST_F(ShippedMeaningsTest, EverydaySenseOpensAndAnotherPartOfSpeechFollowsWhereCommon) {
    struct Case {
        const char* word;
        const char* first;   // the opening of the first shown sense
        const char* second;  // the lead of the second one, or "" where the word's other parts of speech are rare
    };
    const Case cases[] = {
        {"BAT", "noun: nocturnal mouselike mammal", "verb"},
        {"SEAL", "noun: any of numerous marine mammals", "verb"},
        {"BEAR", "noun: massive plantigrade carnivorous", "verb"},
        {"MOLE", "noun: small velvety-furred burrowing mammal", ""},
        {"TRAIN", "noun: public transport provided by a line of railway cars", "verb"},
        {"BORE", "noun: a person who evokes boredom", "past tense of bear"},
        {"CRANE", "noun: large long-necked wading bird", "verb"},
        {"SCALE", "noun: a measuring instrument for weighing", "verb"},
        {"ATE", "past tense of eat: take in solid food", ""},
        {"ETA", "noun: the 7th letter of the Greek alphabet", ""},
        {"TEA", "noun: a beverage made by steeping tea leaves", ""},
        {"SAT", "past tense of sit: be seated", ""},
        {"MAY", "noun: the month following April", ""},
        {"MARCH", "noun: the month following February", "verb"},
        {"WILL", "noun: the capability of conscious choice", "noun"},
        {"BILL", "noun: a statute in draft", "noun"},
        {"LIVE", "verb: inhabit or live in", "verb"},
        {"READ", "verb: interpret something that is written or printed", "verb"},
    };
    for (const Case& c : cases) {
        const auto m = MeaningIndex::getInstance()->findMeaning("ENGLISH", c.word);
        ASSERT_TRUE(m && !m->senses.empty()) << c.word;
        EXPECT_EQ(m->senses[0].getText().rfind(c.first, 0), 0u) << c.word << ": " << m->senses[0].getText();
        if (*c.second == '\0') continue;
        ASSERT_GE(m->senses.size(), 2u) << c.word;
        EXPECT_EQ(m->senses[1].getLead(), c.second) << c.word << ": " << m->senses[1].getText();
    }
}

// Each reviewed first sense names one sense of WordNet (the builder refuses any other) and opens its card.
TEST_F(ShippedMeaningsTest, ReviewedFirstSensesOpenTheirCards) {
    const auto lines = senseList("en-first-senses.txt");
    for (const auto& fields : lines) {
        ASSERT_EQ(fields.size(), 4u) << fields[0];
        const auto m = MeaningIndex::getInstance()->findMeaning("ENGLISH", fields[0]);
        ASSERT_TRUE(m && !m->senses.empty()) << fields[0];
        EXPECT_EQ(m->senses.front().definition.rfind(fields[2], 0), 0u) << fields[0] << ": " << m->senses.front().definition;
    }
    EXPECT_GT(lines.size(), 20u);
}

TEST_F(ShippedMeaningsTest, InflectedFormsAreExplainedThroughTheirNamedBase) {
    struct Case {
        const char* word;
        const char* lead;
        const char* headword;
    };
    const Case cases[] = {
        {"GEESE", "plural of goose", "goose"},     {"CATS", "plural of cat", "cat"},
        {"RAN", "past tense of run", "run"},       {"EATEN", "past participle of eat", "eat"},
        {"SITTING", "-ing form of sit", "sit"},    {"BIGGER", "comparative of big", "big"},
        {"WALKED", "past tense of walk", "walk"},  {"TEA", "noun", "tea"},
        {"BED", "noun", "bed"},
    };
    for (const Case& c : cases) {
        const auto m = MeaningIndex::getInstance()->findMeaning("ENGLISH", c.word);
        ASSERT_TRUE(m && !m->senses.empty()) << c.word;
        EXPECT_EQ(m->senses.front().getLead(), c.lead) << c.word;
        EXPECT_EQ(m->headword, c.headword) << c.word;
    }
}

TEST_F(ShippedMeaningsTest, ProperNounsShowOnlyWhereTheWordHasNoCommonSense) {
    auto* index = MeaningIndex::getInstance();
    for (const char* word : {"ATE", "ETA", "SAT", "BILL", "MARS"}) {
        const auto m = index->findMeaning("ENGLISH", word);
        ASSERT_TRUE(m) << word;
        for (const WordSense& s : m->senses) {
            EXPECT_EQ(s.definition.find("goddess"), std::string::npos) << word << ": " << s.definition;
            EXPECT_EQ(s.definition.find("terrorist"), std::string::npos) << word << ": " << s.definition;
        }
    }
    EXPECT_NE(firstSense("ENGLISH", "ZEUS").find("supreme god"), std::string::npos) << firstSense("ENGLISH", "ZEUS");
    EXPECT_NE(firstSense("ENGLISH", "THOR").find("god of thunder"), std::string::npos);
    EXPECT_EQ(firstSense("ENGLISH", "ARES"), "plural of are: a unit of surface area equal to 100 square meters")
        << "the god gives way to a common sense";
}

TEST_F(ShippedMeaningsTest, NoDefinitionIsCutOffMidSentence) {
    for (const char* word : {"ETA", "BILL", "LIVE", "READ", "MAY", "ZEUS", "WATER"}) {
        const auto m = MeaningIndex::getInstance()->findMeaning("ENGLISH", word);
        ASSERT_TRUE(m) << word;
        for (const WordSense& s : m->senses) {
            EXPECT_EQ(s.definition.find("…"), std::string::npos) << word << ": " << s.definition;
            EXPECT_NE(s.definition.back(), ';') << word;
        }
    }
}

// The block list lives with the content lists; each line must name a sense, and none may open its word's card.
TEST_F(ShippedMeaningsTest, BlockedSensesAreWellFormedAndNeverShownFirst) {
    const auto lines = senseList("blocklist/en-senses.txt");
    for (const auto& fields : lines) {
        ASSERT_EQ(fields.size(), 4u) << fields[0];
        ASSERT_TRUE(fields[1] == "n" || fields[1] == "v" || fields[1] == "a" || fields[1] == "r") << fields[0];
        EXPECT_FALSE(fields[2].empty() || fields[3].empty()) << fields[0];
        // A word with nothing but blocked senses has no meaning at all.
        const auto m = MeaningIndex::getInstance()->findMeaning("ENGLISH", fields[0]);
        if (!m) continue;
        ASSERT_FALSE(m->senses.empty()) << fields[0];
        EXPECT_NE(m->senses.front().definition.rfind(fields[2], 0), 0u) << fields[0] << " opens with a blocked sense";
    }
    EXPECT_GT(lines.size(), 0u);
}

TEST_F(ShippedMeaningsTest, HindiWordsHaveTheirEnglishGlosses) {
    struct Case {
        const char* word;
        const char* gloss;
    };
    const Case cases[] = {
        {"म,न", "noun: mind; heart"}, {"का,म", "noun: work; job; task; desire"}, {"ना,म", "noun: name"},
        {"कमल", "noun: lotus"},       {"आम", "noun: mango"},            {"कमरा", "noun: room"},
        // Our reviewed glossary wins where FreeDict, read backwards, is wrong or silent.
        {"बाल", "noun: hair; child"}, {"कल", "adverb: yesterday; tomorrow"}, {"मकान", "noun: house"},
        {"सरल", "adjective: simple; easy"}, {"घर", "noun: house; home"}, {"जल", "noun: water"},
        {"समय", "noun: time"},         {"राजा", "noun: king"},            {"रानी", "noun: queen"},
        {"बहन", "noun: sister"},       {"पिता", "noun: father"},          {"मटर", "noun: pea; peas"},
        {"अदरक", "noun: ginger"},     {"पति", "noun: husband"},
    };
    for (const Case& c : cases) EXPECT_EQ(firstSense("HINDI", c.word), c.gloss) << c.word;
    EXPECT_EQ(firstSense("HINDI", "क्षक्षक्ष"), "-");
    EXPECT_EQ(firstSense("HINDI", "\xff\xfe"), "-");
    EXPECT_EQ(firstSense("KLINGON", "வீடு"), "-") << "a language the game does not know has no meanings";
}

TEST_F(ShippedMeaningsTest, HostileHindiIndexMissesCleanly) {
    auto* index = MeaningIndex::getInstance();
    const std::string hostile[] = {"मन\tq\tmind\n", "मन\tn\n", std::string("मन\tn\t\x01\n"), "मन\tn:xx:mind\tmind\n",
                                   std::string(200, '\xe0') + "\tn\tx\n"};
    for (const std::string& text : hostile) {
        index->loadFromText("HINDI", text);
        EXPECT_TRUE(index->isLoaded("HINDI"));
        EXPECT_FALSE(index->findMeaning("HINDI", "मन")) << text;
    }
    EXPECT_EQ(index->loadFromText("KLINGON", "வீடு\tn\thouse\n"), 0u) << "no such language";
}

} // namespace

namespace {

// The distinct answers of a level file ("W" lists, letters joined); nothing when the file is missing or broken.
std::set<std::string> answersOf(const std::string& relative) {
    std::ifstream in(std::string(LEXAVO_ASSET_DIR) + "/" + relative);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    rapidjson::Document doc;
    doc.Parse(text.c_str());
    std::set<std::string> words;
    if (!doc.IsArray()) return words;
    for (const auto& level : doc.GetArray()) {
        if (!level.IsObject() || !level.HasMember("W") || !level["W"].IsArray()) continue;
        for (const auto& w : level["W"].GetArray()) {
            std::string word;
            for (const char* c = w.IsString() ? w.GetString() : ""; *c; ++c)
                if (*c != ',') word += *c;
            words.insert(word);
        }
    }
    return words;
}

class MeaningCoverageTest : public ::testing::Test {
protected:
    void SetUp() override { MeaningIndex::getInstance()->unload(); }
    void TearDown() override { MeaningIndex::getInstance()->unload(); }

    // The percentage of `words` that have a meaning in `language`.
    static double coverage(const char* language, const std::set<std::string>& words) {
        size_t found = 0;
        for (const std::string& w : words) {
            const auto m = MeaningIndex::getInstance()->findMeaning(language, w);
            found += m && !m->senses.empty() ? 1 : 0;
        }
        return words.empty() ? 0.0 : 100.0 * static_cast<double>(found) / static_cast<double>(words.size());
    }

    WorldTestEnv env{true};
};

// Every answer of the journey and of the daily pool should have a meaning; until the glossaries cover them all,
// each language must keep at least the share it ships with, and the shares are printed.
TEST_F(MeaningCoverageTest, JourneyAndDailyAnswersHaveMeanings) {
    struct Floor {
        const char* language;
        const char* data;       // the name in Data/<name>_Data.json and Data/Daily/<name>_Daily.json
        double journey, daily;  // the least share, in per cent, of answers with a meaning
    };
    const Floor floors[] = {
        {"ENGLISH", "English", 100, 100}, {"HINDI", "Hindi", 79, 66},         {"KANNADA", "Kannada", 81, 68},
        {"TELUGU", "Telugu", 70, 55},     {"TAMIL", "Tamil", 94, 92},         {"MALAYALAM", "Malayalam", 58, 50},
        {"MARATHI", "Marathi", 84, 72},   {"BANGLA", "Bengali", 74, 73},      {"ODIA", "Odia", 79, 73},
        {"GUJARATI", "Gujarati", 73, 68},
    };
    for (const Floor& f : floors) {
        const auto journey = answersOf(std::string("Data/") + f.data + "_Data.json");
        auto daily = answersOf(std::string("Data/Daily/") + f.data + "_Daily.json");
        ASSERT_FALSE(journey.empty()) << f.language;
        const double j = coverage(f.language, journey), d = coverage(f.language, daily);
        std::printf("meanings %-9s journey %5.1f%% of %zu, daily %5.1f%% of %zu\n", f.language, j, journey.size(), d,
                    daily.size());
        EXPECT_GE(j, f.journey) << f.language << " journey answers with a meaning";
        EXPECT_GE(d, f.daily) << f.language << " daily answers with a meaning";
    }
}

} // namespace
