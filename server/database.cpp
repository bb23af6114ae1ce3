/*
 * Runs SQL on one SQLite connection and turns failures into `DatabaseError`. A statement passes
 * from `Start`, which takes it from the cache in `Prepared`, through binding to `Finish` or
 * `NextRow`. Transaction control goes through `Step` instead. The cache owns the prepared
 * statements until the destructor finalizes them, and all of them share the connection's last
 * error, which `Fail` reads.
 */
#include "server/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <mutex>
#include <utility>

namespace server {
namespace {

// SQLite counts every allocation under one process-wide mutex unless told not to; the server's reader
// threads would queue on it.
void ConfigureSqliteOnce() {
    // `sqlite3_config` is accepted only before SQLite initializes, so both open functions call
    // this before their first SQLite open.
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

}  // namespace

std::int64_t Row::Int(int column) const { return sqlite3_column_int64(stmt_, column); }

// The byte count is read after the text call, since that call may convert the value. Using the
// count keeps embedded NUL characters, and SQL NULL becomes an empty string.
std::string Row::Text(int column) const {
    const auto* text = sqlite3_column_text(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
}

bool Row::IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

std::unique_ptr<Database> Database::Open(const std::filesystem::path& file, std::string* error) {
    ConfigureSqliteOnce();
    sqlite3* raw = nullptr;
    const std::string name = file.empty() ? std::string(":memory:") : file.string();
    const int rc =
        sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite normally hands back a handle even when opening fails. It carries the error message
    // and still has to be closed; it is null only when memory ran out.
    if (rc != SQLITE_OK) {
        if (error) *error = std::string("cannot open the database: ") + (raw ? sqlite3_errmsg(raw) : "out of memory");
        sqlite3_close(raw);
        return nullptr;
    }
    std::unique_ptr<Database> db(new Database(raw));
    try {
        if (!file.empty()) db->Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
        db->Exec("PRAGMA foreign_keys=ON; PRAGMA busy_timeout=5000;");
    } catch (const DatabaseError& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    return db;
}

std::unique_ptr<Database> Database::OpenReader(const std::filesystem::path& file, std::string* error) {
    ConfigureSqliteOnce();
    sqlite3* raw = nullptr;
    // Without the create flag a missing file is an error here, not a new empty database.
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        if (error) *error = std::string("cannot open the database: ") + (raw ? sqlite3_errmsg(raw) : "out of memory");
        sqlite3_close(raw);
        return nullptr;
    }
    std::unique_ptr<Database> db(new Database(raw));
    db->reader_ = true;
    try {
        db->Exec("PRAGMA query_only=ON; PRAGMA foreign_keys=ON; PRAGMA busy_timeout=5000;");
    } catch (const DatabaseError& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    return db;
}

// Statements go first: `sqlite3_close` refuses to close a connection that still has unfinalized
// statements.
Database::~Database() {
    for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

void Database::Fail(std::string_view what) const {
    throw DatabaseError(std::string(what) + ": " + sqlite3_errmsg(db_));
}

void Database::Exec(std::string_view sql) {
    char* message = nullptr;
    if (sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw DatabaseError("database: " + text);
    }
}

// One statement exists per SQL text. Running the same text again from inside an `Each` callback
// would reset the outer loop's statement, so nested queries need different text. A reset keeps the
// old bindings.
sqlite3_stmt* Database::Prepared(std::string_view sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) {
        sqlite3_reset(it->second);
        return it->second;
    }
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) Fail("prepare");
    statements_.emplace(std::string(sql), stmt);
    return stmt;
}

sqlite3_stmt* Database::Start(std::string_view sql, std::size_t count) {
    sqlite3_stmt* stmt = Prepared(sql);
    // With a matching count every parameter is about to be overwritten. With a different count, a
    // parameter left unbound would keep a pointer from an earlier run, so all are cleared to NULL.
    if (static_cast<int>(count) != sqlite3_bind_parameter_count(stmt)) sqlite3_clear_bindings(stmt);
    return stmt;
}

Database::Resetter::~Resetter() { sqlite3_reset(stmt); }

void Database::BindOne(sqlite3_stmt* stmt, int index, std::nullptr_t) {
    if (sqlite3_bind_null(stmt, index) != SQLITE_OK) Fail("bind");
}

void Database::BindOne(sqlite3_stmt* stmt, int index, std::string_view v) {
    // `SQLITE_STATIC` means SQLite keeps the pointer without copying, so the text must stay alive
    // until the statement has been run.
    if (sqlite3_bind_text(stmt, index, v.data(), static_cast<int>(v.size()), SQLITE_STATIC) != SQLITE_OK) Fail("bind");
}

void Database::BindInt(sqlite3_stmt* stmt, int index, std::int64_t v) {
    if (sqlite3_bind_int64(stmt, index, v) != SQLITE_OK) Fail("bind");
}

// Result rows are skipped. The reset comes before the error check so that a failed statement does
// not stay active in the cache when `Fail` throws.
int Database::Finish(sqlite3_stmt* stmt) {
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {}
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) Fail("run");
    return sqlite3_changes(db_);
}

bool Database::NextRow(sqlite3_stmt* stmt) {
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail("query");
    return false;
}

std::int64_t Database::LastInsertId() const { return sqlite3_last_insert_rowid(db_); }

// The hook receives `this`, so the object must stay at its address while the connection is open.
void Database::TrackChangedTables() { sqlite3_update_hook(db_, &Database::OnUpdate, this); }

void Database::OnUpdate(void* self, int, const char*, const char* table, long long) {
    auto& tables = static_cast<Database*>(self)->changedTables_;
    // Each table is noted once, however many of its rows change.
    if (std::find(tables.begin(), tables.end(), table) == tables.end()) tables.emplace_back(table);
}

std::vector<std::string> Database::TakeChangedTables() { return std::exchange(changedTables_, {}); }

// Every request runs these: prepared once, not parsed each time.
void Database::Begin() { Step("BEGIN IMMEDIATE", "begin"); }
// A plain BEGIN takes no write lock, and under WAL the snapshot is fixed by the first read, not by
// this call.
void Database::BeginRead() { Step("BEGIN", "begin"); }
void Database::Commit() { Step("COMMIT", "commit"); }

// Does not go through `Run`, which would throw `WriteNeeded` on a reader connection and so prevent
// read transactions.
void Database::Step(std::string_view sql, std::string_view what) {
    sqlite3_stmt* stmt = Prepared(sql);
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) Fail(what);
}
void Database::Rollback() noexcept {
    // Autocommit is off only inside a transaction. SQLite can roll back by itself after some
    // errors, and then there is nothing left to undo.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace server
