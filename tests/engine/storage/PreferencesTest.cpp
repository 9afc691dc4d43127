#include "support/TempDir.h"

#include "engine/storage/FileUtils.h"
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <limits>

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(prefs->openAt(dir.file("prefs.sqlite"))); }
    void TearDown() override { prefs->close(); }
    void reopen() { ASSERT_TRUE(prefs->openAt(dir.file("prefs.sqlite"))); }

    testing::TempDir dir;
    Preferences* prefs = Preferences::getInstance();
};

TEST_F(PreferencesTest, EveryTypeSurvivesAReopenExactly) {
    prefs->setBoolForKey("sound", true);
    prefs->setIntegerForKey("Coins", -2147483647 - 1);
    prefs->setStringForKey("lang", "ಕನ್ನಡ 'quoted' \"text\"; DROP TABLE entries;");
    prefs->setFloatForKey("volume", 0.1f);
    prefs->setDoubleForKey("moment", 1.0 / 3.0);
    prefs->setStringForKey("empty", "");
    reopen();
    EXPECT_TRUE(prefs->getBoolForKey("sound"));
    EXPECT_EQ(prefs->getIntegerForKey("Coins"), std::numeric_limits<int>::min());
    EXPECT_EQ(prefs->getStringForKey("lang"), "ಕನ್ನಡ 'quoted' \"text\"; DROP TABLE entries;");
    EXPECT_EQ(prefs->getFloatForKey("volume"), 0.1f);
    EXPECT_EQ(prefs->getDoubleForKey("moment"), 1.0 / 3.0);
    EXPECT_EQ(prefs->getStringForKey("empty", "default"), "");
}

TEST_F(PreferencesTest, ABatchHoldsItsSetsUntilTheLastOneEnds) {
    {
        const Preferences::Batch outer;
        prefs->setIntegerForKey("first", 1);
        {
            const Preferences::Batch inner;
            prefs->setIntegerForKey("second", 2);
        }
        EXPECT_EQ(prefs->getIntegerForKey("second"), 2) << "values read back at once";
        EXPECT_TRUE(prefs->hasUnsavedValues()) << "nothing on disk while the outer batch lives";
    }
    EXPECT_FALSE(prefs->hasUnsavedValues());
    reopen();
    EXPECT_EQ(prefs->getIntegerForKey("first"), 1);
    EXPECT_EQ(prefs->getIntegerForKey("second"), 2);
}

TEST_F(PreferencesTest, MissingKeysAndValuesOfAnotherTypeReadAsTheDefault) {
    prefs->setBoolForKey("b", true);
    prefs->setIntegerForKey("i", 5);
    prefs->setStringForKey("s", "12");
    prefs->setFloatForKey("f", 1.5f);
    prefs->setDoubleForKey("d", 2.5);
    EXPECT_EQ(prefs->getIntegerForKey("b", 7), 7);
    EXPECT_EQ(prefs->getBoolForKey("i", false), false);
    EXPECT_EQ(prefs->getIntegerForKey("s", 3), 3) << "text that looks like a number is still text";
    EXPECT_EQ(prefs->getDoubleForKey("f", 9.0), 9.0);
    EXPECT_EQ(prefs->getFloatForKey("d", 8.0f), 8.0f);
    EXPECT_EQ(prefs->getStringForKey("i", "x"), "x");
    EXPECT_EQ(prefs->getStringForKey("absent", "fallback"), "fallback");
    EXPECT_EQ(prefs->getIntegerForKey("absent"), 0);
    EXPECT_FALSE(prefs->getBoolForKey("absent"));
}

TEST_F(PreferencesTest, ASetReplacesTheValueAndItsType) {
    prefs->setIntegerForKey("k", 1);
    prefs->setStringForKey("k", "one");
    reopen();
    EXPECT_EQ(prefs->getStringForKey("k"), "one");
    EXPECT_EQ(prefs->getIntegerForKey("k", -1), -1);
}

TEST_F(PreferencesTest, EntriesListEveryValueSortedByKeyWithItsTypeAndText) {
    prefs->setStringForKey("b", "text");
    prefs->setBoolForKey("a", false);
    prefs->setIntegerForKey("c", 42);
    prefs->deleteValueForKey("missing");
    const auto entries = prefs->entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].key, "a");
    EXPECT_EQ(entries[0].type, Preferences::ValueType::Bool);
    EXPECT_EQ(entries[0].text, "false");
    EXPECT_EQ(entries[1].text, "text");
    EXPECT_EQ(entries[2].type, Preferences::ValueType::Int);
    EXPECT_EQ(entries[2].text, "42");
    prefs->deleteValueForKey("b");
    prefs->flush();
    reopen();
    EXPECT_EQ(prefs->entries().size(), 2u);
    EXPECT_FALSE(prefs->hasKey("b"));
    prefs->clear();
    reopen();
    EXPECT_TRUE(prefs->entries().empty());
}

TEST_F(PreferencesTest, ADamagedDatabaseIsMovedAsideAndTheGameGoesOn) {
    prefs->setIntegerForKey("Coins", 150);
    prefs->close();
    const std::string path = dir.file("prefs.sqlite");
    struct Damage {
        const char* what;
        void (*apply)(const std::string&);
    };
    const Damage damages[] = {
        {"not a database at all", [](const std::string& p) { std::ofstream(p, std::ios::trunc) << "garbage"; }},
        {"cut in half",
         [](const std::string& p) { std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2); }},
        {"header overwritten",
         [](const std::string& p) {
             std::fstream f(p, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(0);
             f << std::string(100, '\x7f');
         }},
        {"another program's database of the same name",
         [](const std::string& p) {
             std::filesystem::remove(p);
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db,
                          "CREATE TABLE entries (id INTEGER PRIMARY KEY, note TEXT); INSERT INTO entries "
                          "(note) VALUES ('theirs')",
                          nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
        {"another program's database without our table",
         [](const std::string& p) {
             std::filesystem::remove(p);
             sqlite3* db = nullptr;
             sqlite3_open(p.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE photos (id INTEGER PRIMARY KEY, path TEXT)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Damage& d : damages) {
        prefs->openAt(path);
        prefs->setIntegerForKey("Coins", 150);
        for (int i = 0; i < 300; ++i)
            prefs->setStringForKey("filler" + std::to_string(i), std::string(100, 'x'));
        prefs->close();
        std::filesystem::remove(path + "-wal");
        std::filesystem::remove(path + "-shm");
        d.apply(path);
        ASSERT_TRUE(prefs->openAt(path)) << d.what;
        EXPECT_TRUE(prefs->recoveredFromDamage()) << d.what;
        EXPECT_EQ(prefs->getIntegerForKey("Coins", -1), -1) << d.what;
        prefs->setIntegerForKey("Coins", 7);
        reopen();
        EXPECT_FALSE(prefs->recoveredFromDamage()) << d.what;
        EXPECT_EQ(prefs->getIntegerForKey("Coins"), 7) << d.what;
        prefs->close();
    }
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged"));
    EXPECT_TRUE(std::filesystem::exists(path + ".damaged-4"));
    // The other program's file is kept whole beside ours, not written to.
    sqlite3* theirs = nullptr;
    ASSERT_EQ(sqlite3_open_v2((path + ".damaged-4").c_str(), &theirs, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(theirs, "SELECT id FROM entries", nullptr, nullptr, nullptr), SQLITE_ERROR);
    EXPECT_EQ(sqlite3_exec(theirs, "SELECT id FROM photos", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(theirs);
}

TEST_F(PreferencesTest, AReadOnlyLookWritesNothing) {
    prefs->setIntegerForKey("Coins", 150);
    prefs->setStringForKey("Language", "ODIA");
    prefs->close();
    const auto listing = [this] {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
            files.push_back(entry.path().string() + " " +
                            std::to_string(entry.is_regular_file() ? entry.file_size() : 0) + " " +
                            std::to_string(entry.last_write_time().time_since_epoch().count()));
        return files;
    };
    const auto before = listing();
    ASSERT_TRUE(prefs->openReadOnlyAt(dir.file("prefs.sqlite")));
    EXPECT_EQ(prefs->getIntegerForKey("Coins"), 150);
    EXPECT_EQ(prefs->getStringForKey("Language"), "ODIA");
    prefs->setIntegerForKey("Coins", 1);
    prefs->flush();
    prefs->close();
    EXPECT_EQ(listing(), before);

    // No store at all reads as an empty one and makes neither the file nor its directory.
    ASSERT_TRUE(prefs->openReadOnlyAt(dir.file("absent/prefs.sqlite")));
    EXPECT_TRUE(prefs->entries().empty());
    prefs->close();
    EXPECT_FALSE(std::filesystem::exists(dir.file("absent")));

    // A damaged store is reported and left where it is.
    std::ofstream(dir.file("prefs.sqlite"), std::ios::trunc) << "garbage";
    const auto damaged = listing();
    EXPECT_FALSE(prefs->openReadOnlyAt(dir.file("prefs.sqlite")));
    prefs->close();
    EXPECT_EQ(listing(), damaged);
}

TEST_F(PreferencesTest, WithoutAWritableFileValuesStillLiveForTheSession) {
    std::ofstream(dir.file("plain-file")) << "x";
    EXPECT_FALSE(prefs->openAt(dir.file("plain-file/prefs.sqlite")));
    prefs->setIntegerForKey("Coins", 12);
    EXPECT_EQ(prefs->getIntegerForKey("Coins"), 12);
    prefs->flush();
    EXPECT_EQ(prefs->entries().size(), 1u);
}

TEST_F(PreferencesTest, DefaultLocationIsTheWritableDirectory) {
    const std::string previous = FileUtils::getInstance()->getWritablePath();
    FileUtils::getInstance()->setWritablePath(dir.file("data"));
    prefs->close();
    prefs->setBoolForKey("isFirstLaunch", true);
    EXPECT_EQ(prefs->getPath(), dir.file("data/") + Preferences::FILE_NAME);
    EXPECT_TRUE(std::filesystem::exists(prefs->getPath()));
    prefs->close();
    FileUtils::getInstance()->setWritablePath(previous);
}

} // namespace
} // namespace engine
