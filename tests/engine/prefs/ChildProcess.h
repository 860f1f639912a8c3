#pragma once
// Runs part of a test in a forked child process and hands back what it wrote.
// A store test needs one where file modes matter: run as root, the child
// first drops to nobody:nogroup with no supplementary groups (what
// `setpriv --reuid=nobody --regid=nogroup --clear-groups` does), so that
// modes bind it as they bind a player.

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <cstdlib>
#include <optional>
#include <string>

namespace eng::test {

/// Who a child runs as to act as a player: the tests' own account, or, when
/// the tests run as root, nobody:nogroup.
struct PlayerAccount {
  bool dropFromRoot = false;
  uid_t uid = 0;
  gid_t gid = 0;
};

/// Empty, with `why` set, when the tests run as root and there is no account
/// to drop to.
inline std::optional<PlayerAccount> playerAccount(std::string& why) {
  if (::geteuid() != 0) return PlayerAccount{};
  const passwd* user = ::getpwnam("nobody");
  const group* grp = ::getgrnam("nogroup");
  if (!user || !grp) {
    why = "running as root, and there is no nobody:nogroup account to drop privileges to";
    return std::nullopt;
  }
  return PlayerAccount{true, user->pw_uid, grp->gr_gid};
}

/// Hands a file or folder to the player, who owns it as they own their save.
inline void giveToPlayer(const PlayerAccount& account, const std::filesystem::path& path) {
  if (account.dropFromRoot && ::lchown(path.c_str(), account.uid, account.gid) != 0) std::abort();
}

/// The exit code of a child that could not drop its privileges.
constexpr int kCannotDrop = 100;

struct ChildResult {
  bool exited = false;  ///< false: killed by a signal
  int code = -1;        ///< the exit code when it exited
  std::string output;   ///< what `body` returned
};

/// Forks; the child becomes `account`, runs `body` and exits 0 with its text
/// sent back (kCannotDrop when it could not become the player).
inline ChildResult runInChild(const PlayerAccount& account,
                              const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) std::abort();
  const pid_t child = ::fork();
  if (child < 0) std::abort();
  if (child == 0) {
    ::close(fds[0]);
    if (account.dropFromRoot &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(account.gid, account.gid, account.gid) != 0 ||
         ::setresuid(account.uid, account.uid, account.uid) != 0))
      ::_exit(kCannotDrop);
    const std::string text = body();
    std::size_t sent = 0;
    while (sent < text.size()) {
      const ssize_t n = ::write(fds[1], text.data() + sent, text.size() - sent);
      if (n <= 0) ::_exit(101);
      sent += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  ChildResult result;
  char buf[4096];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
    result.output.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  result.exited = WIFEXITED(status);
  result.code = result.exited ? WEXITSTATUS(status) : -1;
  return result;
}

}  // namespace eng::test
