// The progress store on disk: what a flush wrote survives, a damaged file is
// kept aside and never stops the start, and one that cannot be read is left
// as it is.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/file_store.h"

using platform::FileStore;
using stage::Value;

namespace {

struct TempDir {
  std::string path;
  TempDir() {
    char tmpl[] = "/tmp/vm-store-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TempDir() { std::system(("rm -rf '" + path + "'").c_str()); }
};

std::string slurp(const std::string& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

void spit(const std::string& p, const std::string& text) {
  std::ofstream f(p, std::ios::binary);
  f << text;
}

}  // namespace

TEST(FileStore, RoundTripsEveryKindOfValueOnlyAfterAFlush) {
  TempDir d;
  std::string path = d.path + "/sub/dir/Wardlock.store";
  {
    FileStore s(path);
    s.set("strloc", 7);
    s.set("loc1", "日本語\tand\nmore\\");
    s.set("flag", true);
    s.set("gameScore3", 40000);
    // Nothing is on disk before the flush.
    struct stat st;
    EXPECT_NE(stat(path.c_str(), &st), 0);
    ASSERT_TRUE(s.flush());
    s.set("timeCount3", 125);  // written but never flushed: lost
  }
  FileStore again(path);
  EXPECT_EQ(again.get("strloc")->asNumber(), 7);
  EXPECT_EQ(again.get("loc1")->asString(), "日本語\tand\nmore\\");
  EXPECT_EQ(again.get("flag")->asBool(), true);
  EXPECT_EQ(again.get("gameScore3")->asNumber(), 40000);
  EXPECT_FALSE(again.get("timeCount3"));
  EXPECT_TRUE(again.setAside().empty());
}

TEST(FileStore, ALeftoverTemporaryFromACrashedFlushLosesNothing) {
  TempDir d;
  std::string path = d.path + "/Wardlock.store";
  FileStore s(path);
  s.set("gameScore1", 5);
  ASSERT_TRUE(s.flush());
  // A process that ended mid-flush left its half-written temporary beside
  // the file; one that still runs may be writing its own.
  pid_t dead = fork();
  if (dead == 0) _exit(0);
  waitpid(dead, nullptr, 0);
  const std::string deadTmp = path + ".tmp-" + std::to_string(dead);
  const std::string liveTmp = path + ".tmp-" + std::to_string(getppid());
  spit(deadTmp, "vaultmere-store 1\ngameScore1\tn\t9");
  spit(liveTmp, "vaultmere-store 1\ngameScore1\tn\t8");
  FileStore after(path);
  EXPECT_EQ(after.get("gameScore1")->asNumber(), 5);
  struct stat st;
  EXPECT_NE(stat(deadTmp.c_str(), &st), 0) << "a dead process's temporary stays";
  EXPECT_EQ(stat(liveTmp.c_str(), &st), 0) << "a running process's temporary is taken";
}

TEST(FileStore, DamagedFilesAreKeptAsideAndTheStoreStartsEmpty) {
  const std::string damaged[] = {
      "",                                          // empty
      "something else\n",                          // not ours
      "vaultmere-store 1\ngameScore1\tn\t5",       // cut short mid-line
      "vaultmere-store 1\ngameScore1\tn\tfive\n",  // bad number
      "vaultmere-store 1\nflag\tb\tmaybe\n",       // bad boolean
      "vaultmere-store 1\nkey\tq\tv\n",            // unknown type
      "vaultmere-store 1\nno tabs here\n",
      "vaultmere-store 1\nk\ts\t\\x\n",  // bad escape
  };
  for (const std::string& text : damaged) {
    TempDir d;
    std::string path = d.path + "/Wardlock.store";
    spit(path, text);
    FileStore s(path);
    EXPECT_TRUE(s.keys().empty()) << text;
    ASSERT_EQ(s.setAside(), path + ".damaged-1") << text;
    EXPECT_EQ(slurp(s.setAside()), text);
    // A second damaged start never overwrites the first kept copy.
    spit(path, text);
    FileStore s2(path);
    EXPECT_EQ(s2.setAside(), path + ".damaged-2");
    // The game can save again.
    s2.set("strloc", 2);
    EXPECT_TRUE(s2.flush());
    EXPECT_EQ(FileStore(path).get("strloc")->asNumber(), 2);
  }
}

TEST(FileStore, AFileFarLargerThanTheGameWritesIsKeptAsideUnread) {
  // Well-formed but huge: read whole, it would also be written back whole at
  // every save.
  std::string huge = "vaultmere-store 1\ngameScore1\tn\t5\n";
  while (huge.size() <= FileStore::kMaxFileBytes)
    huge += "k" + std::to_string(huge.size()) + "\ts\tpadding\n";
  struct Case {
    const char* what;
    bool endless;  // a path that reads without end
  } cases[] = {{"a huge store", false}, {"a file without an end", true}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    std::string path = d.path + "/Wardlock.store";
    if (c.endless)
      ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0);
    else
      spit(path, huge);
    testing::internal::CaptureStderr();
    FileStore s(path);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("beyond the " + std::to_string(FileStore::kMaxFileBytes)), std::string::npos)
        << err;
    EXPECT_TRUE(s.keys().empty());
    ASSERT_EQ(s.setAside(), path + ".damaged-1");
    if (!c.endless) {
      EXPECT_EQ(slurp(s.setAside()), huge);
    }
    // The game saves again, in a file of its own size.
    s.set("gameScore2", 7);
    ASSERT_TRUE(s.flush());
    EXPECT_LT(slurp(path).size(), 100u);
    EXPECT_EQ(FileStore(path).get("gameScore2")->asNumber(), 7);
  }
}

TEST(FileStore, AFlushThatCannotWriteSaysSo) {
  TempDir d;
  // A plain file where the store's folder should be: no one can write there.
  spit(d.path + "/blocker", "x");
  FileStore s(d.path + "/blocker/Wardlock.store");
  s.set("a", 1);
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(s.get("a")->asNumber(), 1);  // the run keeps its values
}

TEST(FileStore, AFileThatCannotBeReadIsNeitherSetAsideNorSavedOver) {
  const std::string good = "vaultmere-store 1\ngameScore3\tn\t40000\ntimeCount3\tn\t125\n";
  using Read = FileStore::FileRead;
  auto failing = [](int error) {
    return [error](const std::string&) {
      Read r;
      r.result = Read::Failed;
      r.error = error;
      return r;
    };
  };
  struct Case {
    const char* what;
    FileStore::Reader read;  // empty: the real reader, on a path it cannot read
    const char* said;
  } cases[] = {
      {"too many open files", failing(EMFILE), "Too many open files"},
      {"a disk error", failing(EIO), "Input/output error"},
      {"no permission", failing(EACCES), "Permission denied"},
      {"a folder where the file should be", {}, "Is a directory"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir d;
    std::string path = d.path + "/Wardlock.store";
    if (c.read)
      spit(path, good);
    else
      ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    testing::internal::CaptureStderr();
    auto s = c.read ? std::make_unique<FileStore>(path, c.read) : std::make_unique<FileStore>(path);
    // The run goes on from nothing in memory...
    EXPECT_TRUE(s->keys().empty());
    EXPECT_TRUE(s->readOnly());
    EXPECT_TRUE(s->setAside().empty());
    // ... and its saves do not replace what may be good progress.
    s->set("gameScore1", 5000000);
    EXPECT_FALSE(s->flush());
    EXPECT_EQ(s->get("gameScore1")->asNumber(), 5000000);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("cannot read the progress store " + path), std::string::npos) << err;
    EXPECT_NE(err.find(c.said), std::string::npos) << err;
    EXPECT_NE(err.find("not saving"), std::string::npos) << err;
    struct stat st;
    EXPECT_NE(stat((path + ".damaged-1").c_str(), &st), 0);
    if (c.read) {
      EXPECT_EQ(slurp(path), good);
      // Once it reads again, the next start has it all.
      FileStore next(path);
      EXPECT_FALSE(next.readOnly());
      EXPECT_EQ(next.get("gameScore3")->asNumber(), 40000);
      EXPECT_FALSE(next.get("gameScore1"));
    } else {
      ASSERT_EQ(stat(path.c_str(), &st), 0);
      EXPECT_TRUE(S_ISDIR(st.st_mode));
    }
  }
}

TEST(FileStore, ADamagedFileThatCannotBeMovedAsideIsNotSavedOver) {
  TempDir d;
  // A name one suffix short of the longest a folder takes: the file opens,
  // but no ".damaged-N" name beside it can exist.
  std::string path = d.path + "/" + std::string(250, 's');
  const std::string damaged = "not a store at all\n";
  spit(path, damaged);
  testing::internal::CaptureStderr();
  FileStore s(path);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(s.keys().empty());
  EXPECT_TRUE(s.setAside().empty());
  EXPECT_TRUE(s.readOnly());
  EXPECT_NE(err.find("cannot move it aside"), std::string::npos) << err;
  s.set("gameScore1", 5000000);
  EXPECT_FALSE(s.flush());
  EXPECT_EQ(slurp(path), damaged);
}
