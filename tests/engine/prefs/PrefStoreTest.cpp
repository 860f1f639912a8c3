/*
 * Drives a store through writes, deletes and reads of each kind and checks what is still there
 * once it is closed and opened again. Where the file matters, the writes sit in a brace scope that
 * closes the store, and a new store on the same path is compared, so the answers come from the
 * file and not from memory. Log and Trace are shared by the whole process; the fixture clears
 * them, and several tests end by reading them for errors or traced writes. The rest covers the
 * in-memory store and the default path, which depends on environment variables that a guard
 * restores.
 */
#include "engine/prefs/PrefStore.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/prefs/TempDir.h"

namespace eng {
namespace {

using test::TempDir;

/// The error lines logged so far, for a check that there are none.
std::vector<std::string> errorsLogged() {
  // Returned as text so that a failed comparison prints the lines themselves.
  std::vector<std::string> errors;
  for (const LogLine& line : Log::lines())
    if (line.level == LogLevel::Error) errors.push_back(line.text);
  return errors;
}

// Each test starts with an empty log and trace and a folder of its own.
class PrefStoreFile : public testing::Test {
 protected:
  PrefStoreFile() {
    Log::clear();
    Trace::clear();
  }
  TempDir dir;
};

// Lets floats be compared by pattern: NaN is unequal to itself and -0 equals 0, so == would fail
// the first and miss a lost sign.
std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

TEST_F(PrefStoreFile, values_of_each_kind_round_trip_through_reopening) {
  const int ints[] = {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  const float floats[] = {0.75f,
                          -0.0f,
                          std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::lowest(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
  // The length 10 (3 letters, the zero byte, 6 letters) is needed: without it the string would end
  // at the zero byte.
  const std::string strings[] = {"", "Purchased", std::string(5000, 'x'),
                                 std::string("nul\0inside", 10), "line\nbreak \"q\" \\ 'a'"};
  {
    auto store = PrefStore::open(dir.file());
    ASSERT_EQ(store->path(), dir.file());
    for (std::size_t i = 0; i < std::size(ints); ++i) store->setInt("i" + std::to_string(i), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i)
      store->setFloat("f" + std::to_string(i), floats[i]);
    for (std::size_t i = 0; i < std::size(strings); ++i)
      store->setString("s" + std::to_string(i), strings[i]);
    // -0 equals 0 as a float; the second write must still reach the file.
    store->setFloat("zero", 0.0f);
    store->setFloat("zero", -0.0f);
  }
  auto store = PrefStore::open(dir.file());
  // 42 isn't among the written values, so a key missing from the file can't pass as a match.
  for (std::size_t i = 0; i < std::size(ints); ++i)
    EXPECT_EQ(store->getInt("i" + std::to_string(i), 42), ints[i]) << i;
  for (std::size_t i = 0; i < std::size(floats); ++i)
    EXPECT_EQ(bits(store->getFloat("f" + std::to_string(i), 42)), bits(floats[i])) << i;
  // The first string is empty, which is also what a missing key gives by default; asking for
  // "absent" instead tells the two apart.
  for (std::size_t i = 0; i < std::size(strings); ++i)
    EXPECT_EQ(store->getString("s" + std::to_string(i), "absent"), strings[i]) << i;
  // signbit is needed since -0 == 0; the default 1 has a clear sign bit, so a missing key fails as
  // well.
  EXPECT_TRUE(std::signbit(store->getFloat("zero", 1)));
  EXPECT_EQ(errorsLogged(), std::vector<std::string>{});
}

TEST_F(PrefStoreFile, absent_keys_and_other_kinds_read_as_the_default) {
  {
    auto store = PrefStore::open(dir.file());
    EXPECT_EQ(store->getInt("absent"), 0);
    EXPECT_EQ(store->getInt("absent", 7), 7);
    EXPECT_EQ(store->getFloat("absent"), 0.0f);
    EXPECT_EQ(store->getFloat("absent", 2.5f), 2.5f);
    EXPECT_EQ(store->getString("absent"), "");
    EXPECT_EQ(store->getString("absent", "none"), "none");
    EXPECT_FALSE(store->hasKey("absent"));

    store->setInt("int", 5);
    store->setFloat("float", 0.5f);
    store->setString("string", "Purchased");
    // A key written with another kind takes the new kind.
    store->setInt("changed", 3);
    store->setString("changed", "now text");
  }
  auto store = PrefStore::open(dir.file());
  // Values aren't converted between kinds: the int 5 read as a float gives the default 1.5, not
  // 5.0. The store was reopened, so the kind must have come from the file.
  EXPECT_EQ(store->getFloat("int", 1.5f), 1.5f);
  EXPECT_EQ(store->getString("int", "d"), "d");
  EXPECT_EQ(store->getInt("float", 9), 9);
  EXPECT_EQ(store->getString("float", "d"), "d");
  EXPECT_EQ(store->getInt("string", 9), 9);
  EXPECT_EQ(store->getFloat("string", 1.5f), 1.5f);
  EXPECT_EQ(store->getInt("changed", 9), 9);
  EXPECT_EQ(store->getString("changed"), "now text");
  // Reading with the wrong kind leaves the value in place.
  EXPECT_TRUE(store->hasKey("int"));
  EXPECT_EQ(store->getInt("int"), 5);
}

TEST_F(PrefStoreFile, deletes_reach_the_file) {
  {
    auto store = PrefStore::open(dir.file());
    store->setInt("a", 1);
    store->setInt("b", 2);
    store->setString("c", "3");
    store->deleteKey("b");
    // Deleting a key that isn't there is allowed; the check at the end shows that it logs no
    // error.
    store->deleteKey("never written");
    EXPECT_FALSE(store->hasKey("b"));
  }
  {
    auto store = PrefStore::open(dir.file());
    EXPECT_TRUE(store->hasKey("a"));
    EXPECT_FALSE(store->hasKey("b"));
    EXPECT_EQ(store->getInt("b", -1), -1);
    EXPECT_EQ(store->getString("c"), "3");
    store->deleteAll();
    EXPECT_TRUE(store->entries().empty());
  }
  {
    auto store = PrefStore::open(dir.file());
    EXPECT_TRUE(store->entries().empty());
    store->setInt("after", 4);
  }
  EXPECT_EQ(PrefStore::open(dir.file())->getInt("after"), 4);
  EXPECT_EQ(errorsLogged(), std::vector<std::string>{});
}

TEST_F(PrefStoreFile, awkward_keys_stay_exact_through_reopening) {
  // Keys with quotes, placeholders or SQL text would break a store that pastes them into
  // statements. The key with a zero byte and plain nul would become one key if text were cut at
  // the zero byte.
  const std::vector<std::string> keys = {
      "with spaces",
      "it's",
      "say \"hi\"",
      "line\nbreak",
      "; DROP TABLE x; --",
      "'); DROP TABLE prefs; --",
      "",
      "ünïcødé ключ 鍵 🎯",
      std::string("nul\0inside", 10),
      "nul",
      "back\\slash",
      "%s %n ?1 :name",
  };
  {
    auto store = PrefStore::open(dir.file());
    // Each value contains its key, so two swapped rows are noticed.
    for (const std::string& key : keys) store->setString(key, "value of " + key);
  }
  auto store = PrefStore::open(dir.file());
  const auto entries = store->entries();
  // Twelve keys must give twelve entries; fewer would mean that two had merged.
  ASSERT_EQ(entries.size(), keys.size());
  for (const std::string& key : keys) {
    SCOPED_TRACE(quoteText(key));
    EXPECT_TRUE(store->hasKey(key));
    EXPECT_EQ(store->getString(key), "value of " + key);
  }
  EXPECT_EQ(errorsLogged(), std::vector<std::string>{});
}

TEST(PrefStore, entries_are_sorted_by_key_and_format_for_a_dump) {
  auto store = PrefStore::openInMemory();
  // Written as c, a, b, d, so the sorted dump can't come from insertion order.
  store->setString("c", "Purchased");
  store->setInt("a", 5);
  store->setFloat("b", 0.5f);
  store->setString("d", "say \"x\"\\\n");

  std::vector<std::string> dump;
  for (const auto& [key, value] : store->entries()) dump.push_back(key + " " + formatValue(value));
  EXPECT_EQ(dump, (std::vector<std::string>{"a int 5", "b float 0.5", "c string \"Purchased\"",
                                            "d string \"say \\\"x\\\"\\\\\\n\""}));
}

TEST_F(PrefStoreFile, every_write_is_traced) {
  auto store = PrefStore::open(dir.file());
  store->setInt("PlayerCash", 5);
  // The same value again changes nothing but is traced all the same, since the trace records
  // calls.
  store->setInt("PlayerCash", 5);
  store->setFloat("Volume", 0.75f);
  store->setString("PrivacyStatus", "Accepted");
  store->setString("odd \"key\"\\\n", "v");
  store->deleteKey("PlayerCash");
  store->deleteAll();

  std::vector<std::string> lines;
  for (const TraceLine& line : Trace::lines())
    if (line.kind == "pref") lines.push_back(line.text);
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "set \"PlayerCash\" int 5",
                       "set \"PlayerCash\" int 5",
                       "set \"Volume\" float 0.75",
                       "set \"PrivacyStatus\" string \"Accepted\"",
                       "set \"odd \\\"key\\\"\\\\\\n\" string \"v\"",
                       "delete \"PlayerCash\"",
                       "deleteall",
                   }));
}

TEST_F(PrefStoreFile, falls_back_to_memory_when_no_file_can_be_made) {
  // A regular file used as a folder makes creation fail whoever runs the test, where permissions
  // alone wouldn't stop root.
  const auto blocker = dir.path() / "not-a-folder";
  { std::ofstream(blocker) << "x"; }
  const auto file = blocker / "prefs.sqlite";

  auto store = PrefStore::open(file);
  EXPECT_TRUE(store->path().empty());
  EXPECT_TRUE(Log::contains("Preference store " + file.string() + " could not be created"));
  EXPECT_TRUE(Log::contains("settings are kept in memory for this run only"));
  store->setInt("k", 3);
  EXPECT_EQ(store->getInt("k"), 3);
}

// Puts one environment variable back when the scope ends, so a test can change it without touching
// later ones. The name is kept as a pointer, so it must outlive the object, as the literals here
// do.
class ScopedEnv {
 public:
  explicit ScopedEnv(const char* name) : name_(name) {
    // Copied, because later setenv calls can invalidate the pointer from getenv. An empty optional
    // means unset, which differs from set to an empty text.
    if (const char* v = std::getenv(name)) old_ = v;
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }
  void set(const char* value) {
    if (value) setenv(name_, value, 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PrefStore, default_path_follows_the_data_home) {
  ScopedEnv xdg("XDG_DATA_HOME"), home("HOME");
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // An absolute XDG_DATA_HOME wins; unset, empty and relative values fall back to HOME, so
  // relative/dir still gives a path under /home/p/.local/share.
  const Case cases[] = {
      {"/data/xdg", "/home/p", "/data/xdg/quillmarsh/prefs.sqlite"},
      {nullptr, "/home/p", "/home/p/.local/share/quillmarsh/prefs.sqlite"},
      {"", "/home/p", "/home/p/.local/share/quillmarsh/prefs.sqlite"},
      {"relative/dir", "/home/p", "/home/p/.local/share/quillmarsh/prefs.sqlite"},
  };
  for (const Case& c : cases) {
    xdg.set(c.xdg);
    home.set(c.home);
    EXPECT_EQ(PrefStore::defaultPath(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "unset");
  }
}

// Without either variable the store must not land in whatever folder the
// game was started from: the account's home folder stands in.
TEST(PrefStore, default_path_without_a_data_home_is_under_the_account_home) {
  ScopedEnv xdg("XDG_DATA_HOME"), home("HOME");
  const passwd* account = getpwuid(getuid());
  ASSERT_NE(account, nullptr);
  // Built before defaultPath() is called, because getpwuid returns a shared record that a later
  // lookup may overwrite.
  const auto expected =
      std::filesystem::path(account->pw_dir) / ".local" / "share" / "quillmarsh" / "prefs.sqlite";
  // The cast gives the list one type; a bare nullptr beside the texts wouldn't compile.
  for (const char* value : {static_cast<const char*>(nullptr), "", "relative/home"}) {
    xdg.set(nullptr);
    home.set(value);
    EXPECT_EQ(PrefStore::defaultPath(), expected) << (value ? value : "unset");
    EXPECT_TRUE(PrefStore::defaultPath().is_absolute());
  }
}

}  // namespace
}  // namespace eng
