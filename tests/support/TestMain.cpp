// Entry point of every test binary. ctest runs each case in its own process, many at once; each process gets a
// private temporary directory (TMPDIR), so fixtures that write fixed names under the temp path never share files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lexavo-tests-XXXXXX").string();
    const bool isolated = mkdtemp(pattern.data()) != nullptr;
    if (isolated) setenv("TMPDIR", pattern.c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (isolated) {
        std::error_code ignored;
        std::filesystem::remove_all(pattern, ignored);
    }
    return result;
}
