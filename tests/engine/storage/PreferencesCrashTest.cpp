#include "support/TempDir.h"

#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

// A child process sets values as fast as it can and reports each set that returned through a pipe; the parent
// kills it with SIGKILL in the middle of writing and checks that every reported set is in the file.
void killWhileWriting(int killAfter, bool childReopens) {
    testing::TempDir dir;
    const std::string path = dir.file("prefs.sqlite");
    Preferences* prefs = Preferences::getInstance();
    ASSERT_TRUE(prefs->openAt(path));
    prefs->setStringForKey("before", "kept");

    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        // Either way the child must end up with its own connection, never the parent's.
        Preferences* mine = Preferences::getInstance();
        if (childReopens && !mine->openAt(path)) _exit(2);
        for (int i = 0;; ++i) {
            mine->setIntegerForKey("n" + std::to_string(i), i);
            mine->setStringForKey("last", std::to_string(i));
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(3);
        }
    }
    close(pipeFds[1]);
    int acknowledged = -1;
    int value = 0;
    while (acknowledged < killAfter && read(pipeFds[0], &value, sizeof value) == sizeof value)
        acknowledged = value;
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Whatever the child reported before it died is still in the pipe.
    while (read(pipeFds[0], &value, sizeof value) == sizeof value)
        acknowledged = value;
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child was killed mid-write, not finished";
    ASSERT_GE(acknowledged, killAfter);

    ASSERT_TRUE(prefs->openAt(path));
    EXPECT_FALSE(prefs->recoveredFromDamage()) << "the file opens as it is";
    EXPECT_EQ(prefs->getStringForKey("before"), "kept");
    for (int i = 0; i <= acknowledged; ++i) {
        ASSERT_EQ(prefs->getIntegerForKey("n" + std::to_string(i), -1), i) << "set " << i << " was lost";
    }
    EXPECT_GE(std::stoi(prefs->getStringForKey("last", "-1")), acknowledged);
    prefs->close();
}

TEST(PreferencesCrashTest, EverySetThatReturnedSurvivesASigkill) {
    struct Case {
        int killAfter;
        bool childReopens;
    };
    for (const Case c : {Case{0, true}, Case{37, false}, Case{150, true}}) {
        SCOPED_TRACE("killed after " + std::to_string(c.killAfter) + " sets" +
                     (c.childReopens ? "" : ", child using the store it inherited"));
        killWhileWriting(c.killAfter, c.childReopens);
    }
}

} // namespace
} // namespace engine
