/*
 * Checks that an atomic write either replaces a file completely or leaves the old contents in
 * place, and that it tidies up its temporary files. The tests work in a fresh temporary directory
 * and compare its full listing, hidden names included, so a stray temporary fails them. One test
 * forks a child to make a write fail halfway, and the last covers the removal of temporaries that
 * an interrupted write left behind.
 */
#include "support/TempDir.h"

#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

// Binary mode keeps the bytes as they are, zero bytes included. A file that cannot be opened reads
// as an empty string.
std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class AtomicFileTest : public ::testing::Test {
protected:
    // Every name in the directory, hidden temporaries included.
    std::vector<std::string> names() const {
        std::vector<std::string> list;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            list.push_back(entry.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted to compare with fixed
        // lists.
        std::sort(list.begin(), list.end());
        return list;
    }

    testing::TempDir dir;
};

TEST_F(AtomicFileTest, ReplacesTheFileKeepingItsModeAndLinks) {
    const std::string path = dir.file("icon.png");
    ASSERT_TRUE(AtomicFile::write(path, "old"));
    chmod(path.c_str(), 0600);
    // The explicit length of 9 is needed because a plain C string would end at the embedded zero
    // byte after "new".
    ASSERT_TRUE(AtomicFile::write(path, std::string("new\0bytes", 9)));
    EXPECT_EQ(read(path), std::string("new\0bytes", 9));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask strips the file type bits from the mode and leaves the permissions set by chmod
    // above, which the replacement has to carry over.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A link stays a link; the file it names is what gets replaced.
    std::filesystem::create_symlink(path, dir.file("link.png"));
    ASSERT_TRUE(AtomicFile::write(dir.file("link.png"), "through the link"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.png")));
    EXPECT_EQ(read(path), "through the link");
    ASSERT_TRUE(AtomicFile::write(dir.file("empty"), ""));
    EXPECT_EQ(std::filesystem::file_size(dir.file("empty")), 0u);
    EXPECT_EQ(names(), (std::vector<std::string>{"empty", "icon.png", "link.png"}));
}

TEST_F(AtomicFileTest, FailuresReportWhyAndLeaveNothingBehind) {
    const std::string kept = dir.file("kept.json");
    ASSERT_TRUE(AtomicFile::write(kept, "whole"));
    std::filesystem::create_directory(dir.file("folder"));
    // The targets fail at different stages: /dev/full can be opened but refuses the bytes, while
    // others have no usable directory or file name to start from. Each must return false and fill
    // in the error text.
    const struct {
        const char* why;
        std::string path;
    } cases[] = {
        {"a full device", "/dev/full"},
        {"a directory", dir.file("folder")},
        {"a missing directory", dir.file("missing/file.json")},
        {"below a file", kept + "/file.json"},
        {"no name", dir.file("folder/")},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AtomicFile::write(c.path, "data", &error)) << c.why;
        EXPECT_FALSE(error.empty()) << c.why;
    }
    EXPECT_TRUE(AtomicFile::write("/dev/null", "data")) << "a device that takes the bytes";
    EXPECT_EQ(read(kept), "whole");
    EXPECT_EQ(names(), (std::vector<std::string>{"folder", "kept.json"}));
}

// The disk fills up in the middle of the write (a file size limit stands in for it, with its signal ignored so the
// write fails instead of killing the process): the old file stays whole and no temporary file is left.
TEST_F(AtomicFileTest, AWriteCutShortByAFullDiskKeepsTheOldFile) {
    const std::string path = dir.file("feed.json");
    ASSERT_TRUE(AtomicFile::write(path, std::string(100, 'o')));
    // The limit applies to a whole process and lowering the hard limit cannot be undone without
    // privilege, so a child takes it and the test process stays unrestricted.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        // 4096 bytes is far below the 100000 being written, so the write starts and then breaks
        // off.
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Exit code 3 means that the write reported failure. Leaving through _exit skips the
        // fixture's teardown in the child, so the directory is left to the parent.
        _exit(AtomicFile::write(path, std::string(100000, 'n')) ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "the failed write was reported";
    EXPECT_EQ(read(path), std::string(100, 'o'));
    EXPECT_EQ(names(), std::vector<std::string>{"feed.json"});
}

TEST_F(AtomicFileTest, LeftoversOfWritesCutShortAreRemovedAndNothingElse) {
    // Just the first two names match: a leading dot, a file name, ".tmp-" and six characters. The
    // others lack the leading dot, the name in between or the sixth character, or are ordinary
    // files.
    for (const char* name : {".feed.json.tmp-a1B2c3", ".x.tmp-ZZZZZZ", "feed.json", ".hidden", "a.tmp-123456",
                             ".feed.json.tmp-12345", ".tmp-abcdef"})
        std::ofstream(dir.file(name)) << "x";
    // Its name fits the pattern, but it is a directory, so it must survive and stay out of the
    // count.
    std::filesystem::create_directory(dir.file(".folder.tmp-abcdef"));
    EXPECT_EQ(AtomicFile::removeLeftovers(dir.path()), 2);
    EXPECT_EQ(names(), (std::vector<std::string>{".feed.json.tmp-12345", ".folder.tmp-abcdef", ".hidden",
                                                 ".tmp-abcdef", "a.tmp-123456", "feed.json"}));
    EXPECT_EQ(AtomicFile::removeLeftovers(dir.file("missing")), 0);
}

} // namespace
} // namespace engine
