/*
 * Pins down how each kind of value lies in the settings file, in both directions. One table pairs
 * a store setter with the raw row it must leave behind; the first test writes through the store
 * and reads the row over a second, plain SQLite connection, and the other test plants the row and
 * reads it through the store. Both connections stay open on the same file, so each check also
 * relies on a finished write being visible to the other side.
 */
#include "engine/store/StoreCodec.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/sqlite/Statement.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Store.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// One setting as installations hold it: the kind number and SQLite's quoted
// form of the value column, and how a person reads it.
struct StoredForm {
    const char* key;
    std::function<void(Store&)> write;
    int kind;
    const char* quoted;
    const char* shown;
};

// Floats are stored as their four bytes, lowest first: 0.1f is 0x3DCCCCCD and so becomes CDCCCC3D,
// and -0.0f is 0x80000000 and becomes 00000080. Arrays are these groups end to end with no count
// in front.
const StoredForm kForms[] = {
    {"Name", [](Store& s) { s.SetString("Name", "Ria"); }, 1, "'Ria'", "Ria"},
    {"Best", [](Store& s) { s.SetInt("Best", -7); }, 2, "-7", "-7"},
    {"Volume", [](Store& s) { s.SetFloat("Volume", 0.1f); }, 3, "X'CDCCCC3D'", "0.1"},
    {"Times",
     [](Store& s) {
         s.SetFloatArray("Times", std::vector<float>{1.0f, -0.0f});
     },
     4, "X'0000803F00000080'", "1\n-0"},
    {"Path",
     [](Store& s) {
         s.SetVector3Array("Path", std::vector<Vector3>{{1.0f, 2.0f, 3.0f}});
     },
     5, "X'0000803F0000004000004040'", "1 2 3"},
};

class StoreCodecTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the store has already opened the
    // file when the raw connection joins it.
    StoreCodecTest() : m_raw(nullptr, sqlite3_close) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        m_raw.reset(db);
    }

    // The kind and the quoted value column of `key`, read past the store.
    std::pair<int, std::string> RawRow(const char* key) {
        // No row in the table has kind 0, so a key that was never written fails the comparison
        // instead of matching by chance.
        std::pair<int, std::string> row{0, "missing"};
        base::Statement select(m_raw.get(), "SELECT kind, quote(value) FROM entries WHERE key = ?1");
        select.Bind(1, key).Run([&](const base::Statement& found) {
            row = {static_cast<int>(found.ColumnInt(0)), std::string(found.ColumnText(1))};
        });
        return row;
    }

    // Writes the row as an older installation would have, past the store.
    void WriteRaw(const StoredForm& form) {
        // The quoted form is pasted in as an SQL literal because a bound string would be stored as
        // text: X'CDCCCC3D' has to arrive as a four-byte blob.
        const std::string sql =
            std::string("REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ") + form.quoted + ")";
        base::Statement(m_raw.get(), sql).Bind(1, form.key).Bind(2, form.kind).Run();
    }

    testsupport::TempFolder folder;
    std::filesystem::path file = DataFolder::SettingsFile(folder.path());
    Store store{file};

private:
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_raw;
};

TEST_F(StoreCodecTest, EveryKindIsWrittenInTheFormInstallationsHold) {
    for (const StoredForm& form : kForms) {
        form.write(store);
        EXPECT_EQ(RawRow(form.key), std::make_pair(form.kind, std::string(form.quoted))) << form.key;
    }
}

TEST_F(StoreCodecTest, EveryKindIsReadFromTheFormInstallationsHold) {
    for (const StoredForm& form : kForms) {
        WriteRaw(form);
        const std::optional<StoreEntry> entry = store.Find(form.key);
        ASSERT_TRUE(entry) << form.key;
        EXPECT_EQ(static_cast<int>(entry->kind), form.kind);
        EXPECT_EQ(entry->value, form.shown);
    }
    // The loop's rows are still in the file, so the typed getters read the planted bytes too.
    EXPECT_EQ(store.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(store.GetInt("Best"), -7);
}

}  // namespace
}  // namespace engine
