#include "WorldTestEnv.h"

#include "localisation/MeaningIndex.h"

#include <gtest/gtest.h>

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
