#include "platform/WindowPlace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace engine;

TEST(WindowPlace, SavedPlacesComeBackAndDamagedFilesAreRefused) {
    const auto path = (std::filesystem::temp_directory_path() / "lexavo_window_place.txt").string();
    const WindowPlace place{-40, 25, 1000, 600, true};
    ASSERT_TRUE(place.save(path));
    const auto loaded = WindowPlace::load(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->x, -40);
    EXPECT_EQ(loaded->y, 25);
    EXPECT_EQ(loaded->width, 1000);
    EXPECT_EQ(loaded->height, 600);
    EXPECT_TRUE(loaded->fullscreen);

    const char* damaged[] = {"", "10 20 300", "10 20 0 300 0", "10 20 300 400 2", "10 20 300 400 0 extra",
                             "x y 300 400 0", "10 20 99999 400 0", "10 20 -300 400 0", "999999999999 0 300 400 0"};
    for (const char* text : damaged) {
        std::ofstream(path) << text << "\n";
        bool said = false;
        EXPECT_FALSE(WindowPlace::load(path, &said).has_value()) << text;
        EXPECT_TRUE(said) << "a damaged file is told apart from a missing one: " << text;
    }
    std::filesystem::remove(path);
    bool said = true;
    EXPECT_FALSE(WindowPlace::load(path, &said).has_value());
    EXPECT_FALSE(said) << "no file is no damage";
}

TEST(WindowPlace, APlaceThatCannotBeSavedLeavesNothingBehind) {
    const auto dir = std::filesystem::temp_directory_path() / "lexavo_window_place_dir";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "window.txt"); // a directory where the file belongs
    EXPECT_FALSE((WindowPlace{0, 0, 300, 400, false}.save((dir / "window.txt").string())));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"window.txt"}) << "no temporary file stays beside it";
    std::filesystem::remove_all(dir);
}
