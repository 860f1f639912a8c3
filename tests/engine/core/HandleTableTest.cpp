// The handle table must outlive every object, including objects that end in
// static destructors at exit (a world held in a function-local static, made
// before the first object and so before a function-local table).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "engine/core/World.h"

namespace eng {
namespace {

constexpr const char* kChildFlag = "QM_HANDLE_TABLE_CHILD";

// A world of the kind a benchmark or a tool might keep: made on first use,
// ended by the static destructors after main returns.
World& lateWorld() {
  static World world;
  return world;
}

// Runs only as the child process of the test below, in a process where no
// object was made before its world.
TEST(HandleTableChild, a_static_world_with_objects_ends_after_main) {
  if (!std::getenv(kChildFlag)) GTEST_SKIP() << "run by HandleTable.outlives_a_world_held_in_a_static";
  World& w = lateWorld();
  for (int i = 0; i < 2000; ++i) w.create("Crate").transform();
  EXPECT_EQ(w.objectCount(), 2000u);
}

TEST(HandleTable, outlives_a_world_held_in_a_static) {
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  ASSERT_GT(n, 0);
  self[n] = '\0';
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::setenv(kChildFlag, "1", 1);
    ::execl(self, self, "--gtest_filter=HandleTableChild.*", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace eng
