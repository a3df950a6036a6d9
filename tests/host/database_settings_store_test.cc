#include "carrowin/host/database_settings_store.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "carrowin/automation/utf.h"
#include "carrowin/host/host_factories.h"
#include "carrowin/host/memory_object_settings.h"
#include "carrowin/host/store_object_settings.h"
#include "support/expect_error.h"
#include "support/store_locations.h"

namespace carrowin {
namespace {

using testing_support::ExpectError;
using testing_support::FreshStoreLocation;
using testing_support::RaisedBy;
using testing_support::TemporaryFolder;

class DatabaseSettingsStoreTest : public testing::TestWithParam<std::string> {
 protected:
  std::shared_ptr<DatabaseSettingsStore> Open(SettingsStoreOptions options = {}) {
    return DatabaseSettingsStore::Open(location_, std::move(options));
  }

  TemporaryFolder folder_;
  std::string location_ = FreshStoreLocation(GetParam(), folder_);
};

TEST_P(DatabaseSettingsStoreTest, ValuesKeepTheirTypeAcrossReopening) {
  const Variant values[] = {
      Variant(),
      Variant::Null(),
      Variant(true),
      Variant(false),
      Variant(int16_t{-32768}),
      Variant(int32_t{-2147483647 - 1}),
      Variant(0.1 + 0.2),
      Variant(-0.0),
      Variant(1e-310),
      Variant(std::numeric_limits<double>::infinity()),
      Variant(u""),
      Variant(u"12"),  // a numeric string stays a string
      Variant(u"\u05E9\u05DC\u05D5\u05DD \U0001F600 'quoted'"),
  };
  {
    const auto store = Open();
    for (size_t i = 0; i < std::size(values); ++i) {
      store->SetSetting(u"Terminal", u"T1", u"v" + FromUtf8(std::to_string(i)), values[i]);
    }
  }  // saved on destruction
  // Reopening says nothing on standard error (the server's notices).
  testing::internal::CaptureStderr();
  const auto store = Open();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  for (size_t i = 0; i < std::size(values); ++i) {
    const Variant read =
        store->GetSetting(u"Terminal", u"T1", u"v" + FromUtf8(std::to_string(i)), int32_t{-1});
    EXPECT_EQ(read, values[i]) << "value " << i;
  }
  EXPECT_TRUE(std::signbit(store->GetSetting(u"Terminal", u"T1", u"v7", Variant()).ToDouble()));
  for (const Variant& refused :
       {Variant(std::vector<uint8_t>{1}), Variant(std::shared_ptr<Object>())}) {
    ExpectError([&] { store->SetSetting(u"Terminal", u"T1", u"bad", refused); },
                errors::kTypeMismatch,
                u"A settings store keeps Empty, Null, Boolean, Integer, Long, Double and String "
                u"values, not an object or a byte array");
  }
  ExpectError([&] { store->SetSetting(u"Terminal", std::u16string(1, u'\0'), u"k", true); },
              errors::kInvalidProcedureCall,
              u"A settings store cannot keep an object type, ID, name or key holding the "
              u"character U+0000");
}

// Changes are read back at once, and saved in the order they were made: a
// removal queued after a value is never undone by it, whatever the saves.
TEST_P(DatabaseSettingsStoreTest, QueuedChangesAreReadAtOnceAndSavedInOrder) {
  SettingsStoreOptions options;
  options.flushInterval = std::chrono::hours(1);
  const auto store = Open(options);
  store->SetSetting(u"Terminal", u"T1", u"statusScreen", int32_t{1});
  EXPECT_EQ(store->GetSetting(u"Terminal", u"t1", u"STATUSSCREEN", Variant()), Variant(int32_t{1}));
  EXPECT_TRUE(store->RemoveSetting(u"Terminal", u"T1", u"statusScreen"));
  EXPECT_EQ(store->GetSetting(u"Terminal", u"T1", u"statusScreen", Variant()), Variant());
  store->SetSetting(u"Terminal", u"T1", u"Rows", int32_t{16});
  store->Flush();
  store->SetSetting(u"Terminal", u"T1", u"Rows", int32_t{20});
  EXPECT_TRUE(store->RemoveSetting(u"Terminal", u"T1", u"rows"));
  store->SetSetting(u"Terminal", u"T1", u"ROWS", int32_t{24});  // spelled anew after removal
  store->SetSetting(u"Terminal", u"T1", u"Cols", int32_t{40});
  store->RemoveSettingsByName(u"Terminal", u"T1", {u"cols"});
  const auto listed = store->Records(u"Terminal");
  store->Flush();
  const auto reopened = Open();
  const std::vector<SettingsRecord> saved = reopened->Records(u"Terminal");
  for (const auto& records : {listed, saved}) {
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].settings.size(), 1u);
    EXPECT_EQ(records[0].settings[0].first, u"ROWS");
    EXPECT_EQ(records[0].settings[0].second, Variant(int32_t{24}));
  }
}

TEST_P(DatabaseSettingsStoreTest, AValueIsSavedWithinTheIntervalWithoutAFlush) {
  const auto writer = Open();
  const auto reader = Open();
  const auto start = std::chrono::steady_clock::now();
  writer->SetSetting(u"Terminal", u"T1", u"statusOnline", true);
  while (reader->GetSetting(u"Terminal", u"T1", u"statusOnline", false) != Variant(true) &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // 50 ms, with room for a loaded machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}

TEST_P(DatabaseSettingsStoreTest, ADatabaseOfANewerLibraryIsRefused) {
  Open();
  if (GetParam() == "sqlite") {
    sqlite3* db = nullptr;
    sqlite3_open(location_.substr(7).c_str(), &db);
    sqlite3_exec(db, "PRAGMA user_version=2", nullptr, nullptr, nullptr);
    sqlite3_close(db);
  } else {
    PGconn* connection = PQconnectdb(location_.c_str());
    PQclear(PQexec(connection, "UPDATE carrowin_schema SET version = 2"));
    PQfinish(connection);
  }
  const Error error = RaisedBy([&] { Open(); });
  EXPECT_EQ(error.Number(), errors::kCannotCreateObject);
  EXPECT_NE(error.Description().find(u"has schema version 2, written by a newer library; this "
                                     u"one reads up to version 1"),
            std::u16string::npos)
      << error.what();
}

// The server drops the store's connection (a restart, an idle timeout):
// the next save and the next read go on over a new one, nothing lost.
TEST(DatabaseSettingsReconnectTest, ALostPostgresConnectionIsOpenedAgain) {
  TemporaryFolder folder;
  const std::string location = FreshStoreLocation("postgres", folder) + "&application_name=dropped";
  SettingsStoreOptions options;
  options.flushInterval = std::chrono::hours(1);
  const auto store = DatabaseSettingsStore::Open(location, options);
  const auto drop = [&] {
    PGconn* admin = PQconnectdb(testing_support::PostgresUri().c_str());
    PQclear(PQexec(admin,
                   "SELECT pg_terminate_backend(pid) FROM pg_stat_activity"
                   " WHERE application_name = 'dropped'"));
    PQfinish(admin);
  };
  store->SetSetting(u"Terminal", u"T1", u"statusOnline", true);
  drop();
  store->Flush();
  drop();
  EXPECT_EQ(DatabaseSettingsStore::Open(location)->GetSetting(u"Terminal", u"T1", u"statusOnline",
                                                              Variant()),
            Variant(true));
  EXPECT_EQ(store->GetSetting(u"Terminal", u"t1", u"statusOnline", Variant()), Variant(true));
}

INSTANTIATE_TEST_SUITE_P(Databases, DatabaseSettingsStoreTest,
                         testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

// Another connection holds the file's write lock: saves fail, are offered to
// the callback, raised once by the next call, and retried until they succeed.
TEST(DatabaseSettingsStoreFailureTest, AFailedSaveIsReportedRaisedAndRetried) {
  TemporaryFolder folder;
  const std::string path = (folder.Path() / "settings.db").string();
  std::mutex mutex;
  std::vector<std::u16string> reported;
  SettingsStoreOptions options;
  options.flushInterval = std::chrono::milliseconds(10);
  options.busyTimeout = std::chrono::milliseconds(20);
  options.onError = [&](const Error& error) {
    std::lock_guard lock(mutex);
    reported.push_back(error.Description());
  };
  const auto store = DatabaseSettingsStore::Open("sqlite:" + path, options);
  store->SetSetting(u"Terminal", u"T1", u"statusOnline", false);
  store->Flush();
  sqlite3* locker = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &locker), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  store->SetSetting(u"Terminal", u"T1", u"statusOnline", true);
  const auto failed = [&] {
    std::lock_guard lock(mutex);
    return !reported.empty();
  };
  for (int i = 0; i < 500 && !failed(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(failed());
  EXPECT_NE(reported.front().find(u"database is locked"), std::u16string::npos);
  const Error raised = RaisedBy([&] { store->SetSetting(u"Terminal", u"T1", u"Rows", 1); });
  EXPECT_EQ(raised.Number(), errors::kPathFileAccessError);
  EXPECT_TRUE(raised.Description().starts_with(
      u"Queued settings could not be saved and stay queued for the next attempt: Settings store "
      u"'sqlite:" +
      FromUtf8(path) + u"' failed"))
      << raised.what();
  EXPECT_EQ(store->GetSetting(u"Terminal", u"T1", u"Rows", Variant()), Variant());  // refused
  EXPECT_EQ(RaisedBy([&] { store->Flush(); }).Number(), errors::kPathFileAccessError);
  sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(locker);
  store->Flush();
  EXPECT_EQ(DatabaseSettingsStore::Open("sqlite:" + path)
                ->GetSetting(u"Terminal", u"T1", u"statusOnline", Variant()),
            Variant(true));
}

// Switching a new file to its write-ahead log needs it to itself: a process
// opening it while another is about to write it waits, as for any lock.
TEST(DatabaseSettingsStoreFailureTest, OpeningWaitsForAWriterOfANewFile) {
  TemporaryFolder folder;
  const std::string path = (folder.Path() / "new.db").string();
  sqlite3* writer = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &writer), SQLITE_OK);
  sqlite3_exec(writer, "CREATE TABLE t (x); BEGIN IMMEDIATE;", nullptr, nullptr, nullptr);
  std::jthread release([writer] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    sqlite3_exec(writer, "COMMIT", nullptr, nullptr, nullptr);
  });
  const auto store = DatabaseSettingsStore::Open("sqlite:" + path);
  release.join();
  sqlite3_close(writer);
  store->SetSetting(u"Terminal", u"T1", u"statusOnline", true);
  store->Flush();
}

TEST(DatabaseSettingsStoreFailureTest, BadLocationsAndFilesAreClearErrors) {
  TemporaryFolder folder;
  const std::string damaged = (folder.Path() / "damaged.db").string();
  std::ofstream(damaged) << std::string(8192, 'x');
  const struct {
    std::string location;
    int32_t number;
    std::u16string description;  // the start of it
  } cases[] = {
      {"", errors::kInvalidProcedureCall,
       u"'' is not a settings store location: expected sqlite:PATH or a postgresql:// URI"},
      {"sqlite:", errors::kInvalidProcedureCall, u"'sqlite:' is not a settings store location"},
      {"mysql://db/site", errors::kInvalidProcedureCall,
       u"'mysql://db/site' is not a settings store location"},
      {"postgresql://x/y?nosuchoption=1", errors::kInvalidProcedureCall,
       u"'postgresql://x/y?nosuchoption=1' is not a settings store location: invalid URI query "
       u"parameter"},
      {"sqlite:" + damaged, errors::kPathFileAccessError,
       u"Settings store 'sqlite:" + FromUtf8(damaged) + u"' failed"},
      {"sqlite:" + (folder.Path() / "missing" / "s.db").string(), errors::kPathFileAccessError,
       u"Settings store 'sqlite:" + FromUtf8((folder.Path() / "missing" / "s.db").string()) +
           u"' cannot be opened: unable to open database file"},
      // Nothing listens on port 1; the password is never shown.
      {"postgresql://carrowin:secret@127.0.0.1:1/site?connect_timeout=2",
       errors::kPathFileAccessError,
       u"Settings store 'postgresql://carrowin:***@127.0.0.1:1/site?connect_timeout=2' failed "
       u"connecting: "},
  };
  for (const auto& c : cases) {
    const Error error = RaisedBy([&] { DatabaseSettingsStore::Open(c.location); });
    EXPECT_EQ(error.Number(), c.number) << c.location << ": " << error.what();
    EXPECT_TRUE(error.Description().starts_with(c.description))
        << c.location << ": " << error.what();
  }
  EXPECT_NE(RaisedBy([&] { DatabaseSettingsStore::Open("sqlite:" + damaged); })
                .Description()
                .find(u"file is not a database"),
            std::u16string::npos);
  // Another process holds the file's lock for longer than the busy timeout.
  const std::string locked = (folder.Path() / "locked.db").string();
  sqlite3* locker = nullptr;
  ASSERT_EQ(sqlite3_open(locked.c_str(), &locker), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(locker, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  SettingsStoreOptions impatient;
  impatient.busyTimeout = std::chrono::milliseconds(50);
  const Error busy = RaisedBy([&] { DatabaseSettingsStore::Open("sqlite:" + locked, impatient); });
  EXPECT_EQ(busy.Number(), errors::kPathFileAccessError);
  EXPECT_TRUE(busy.Description().ends_with(u": database is locked")) << busy.what();
  sqlite3_close(locker);
}

TEST(DatabaseSettingsStoreFailureTest, UseSettingsStoreServesTerminalsWithoutTheirOwnFactories) {
  TemporaryFolder folder;
  const auto store = DatabaseSettingsStore::Open(FreshStoreLocation("sqlite", folder));
  HostFactories::UseSettingsStore(store);
  const auto settings = HostFactories().CreateObjectSettings();
  HostFactories own;
  own.objectSettings = [] { return std::make_shared<MemoryObjectSettings>(); };
  const auto ownSettings = own.CreateObjectSettings();
  HostFactories::SetProcessDefaults({});
  settings->SetObjectType(u"Terminal");
  settings->Load(u"T1");
  settings->SetSetting(u"statusOnline", true);
  ownSettings->SetObjectType(u"Terminal");
  ownSettings->Load(u"T1");
  EXPECT_EQ(store->GetSetting(u"Terminal", u"T1", u"statusOnline", Variant()), Variant(true));
  EXPECT_EQ(ownSettings->GetSetting(u"statusOnline", Variant()), Variant());
  ExpectError([] { HostFactories::UseSettingsStore(nullptr); }, errors::kObjectNotSet,
              u"The settings store is Nothing");
}

}  // namespace
}  // namespace carrowin
