/*
 * Checks that a directory has one lock holder at a time, that a refused attempt can name the
 * holder's process, and that the lock ends with Release or with the holder's death. The second
 * test forks a child as holder and learns through a pipe when it has the lock.
 */
#include "base/directory_lock.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/session.hpp"

namespace kx {
namespace {

TEST(DirectoryLock, ASecondLockIsRefusedNamingTheHolderUntilItIsReleased) {
  test::TempDir dir;
  DirectoryLock first(dir.path());
  ASSERT_TRUE(first.Held());
  {
    DirectoryLock second(dir.path());
    EXPECT_EQ(second.state(), DirectoryLock::State::HeldByOther);
    EXPECT_EQ(second.HolderPid(), static_cast<long>(::getpid()));
    const std::string refusal = second.Refusal();
    EXPECT_NE(refusal.find(dir.path().string()), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("process " + std::to_string(::getpid())), std::string::npos) << refusal;
  }
  EXPECT_TRUE(first.Held()) << "a refused copy takes nothing from the holder";
  first.Release();
  DirectoryLock third(dir.path());
  EXPECT_TRUE(third.Held());
}

// The system gives the lock back when its holder dies, however it dies.
TEST(DirectoryLock, IsReleasedWhenTheHolderIsKilled) {
  test::TempDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DirectoryLock lock(dir.path());
    const char held = lock.Held() ? 'y' : 'n';
    [[maybe_unused]] ssize_t n = ::write(ready[1], &held, 1);
    // The child stays here until it is killed, so the lock's destructor never runs.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char held = 0;
  // Blocks until the child has tried for the lock, so the attempt below cannot get in first.
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(held, 'y');
  {
    DirectoryLock refused(dir.path());
    EXPECT_EQ(refused.state(), DirectoryLock::State::HeldByOther);
    EXPECT_EQ(refused.HolderPid(), static_cast<long>(child));
  }
  ::kill(child, SIGKILL);
  int status = 0;
  // kill only sends the signal; the wait makes sure the child has ended before the lock is tried
  // again.
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  DirectoryLock after(dir.path());
  EXPECT_TRUE(after.Held());
  EXPECT_EQ(after.HolderPid(), static_cast<long>(::getpid()));
}

}  // namespace
}  // namespace kx
