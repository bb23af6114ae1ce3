#pragma once
// A thin SQLite layer for the server's accounts: one connection, prepared statements cached by their
// text, and values only ever bound as parameters (no SQL is built from outside input). Failures throw
// `DatabaseError`, which the request layer turns into a rolled-back transaction and an error reply.
//
// Not thread-safe by itself: one connection writes, one request's transaction at a time; reader
// connections (each used by one request at a time) read beside it under WAL and refuse any write.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace server {

struct DatabaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A statement that may write, run on a reader connection: the request must run on the writer.
struct WriteNeeded : DatabaseError {
    WriteNeeded() : DatabaseError("a write on a reader connection") {}
};

class Row {
public:
    explicit Row(sqlite3_stmt* stmt) : stmt_(stmt) {}
    std::int64_t Int(int column) const;
    std::string Text(int column) const;
    bool IsNull(int column) const;

private:
    sqlite3_stmt* stmt_;
};

class Database {
public:
    // A file (WAL journal, synchronous NORMAL: a committed transaction survives a crash or restart of
    // the process) or, for an empty path, a private in-memory database.
    static std::unique_ptr<Database> Open(const std::filesystem::path& file, std::string* error);
    // Another connection to an existing database file, for reads beside the writer: every `Run` throws
    // `WriteNeeded` before doing anything, and SQLite itself refuses writes (query_only).
    static std::unique_ptr<Database> OpenReader(const std::filesystem::path& file, std::string* error);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Statements without parameters (the schema).
    void Exec(std::string_view sql);

    // Runs a statement; returns the number of rows changed.
    template <typename... Args>
    int Run(std::string_view sql, const Args&... args) {
        if (reader_) throw WriteNeeded();
        sqlite3_stmt* stmt = Start(sql, sizeof...(Args));
        BindAll(stmt, args...);
        return Finish(stmt);
    }
    // Calls `onRow` for every result row.
    template <typename Fn, typename... Args>
    void Each(std::string_view sql, Fn&& onRow, const Args&... args) {
        sqlite3_stmt* stmt = Start(sql, sizeof...(Args));
        BindAll(stmt, args...);
        // Rows are read into the callback one at a time; the statement is reset before any error escapes.
        const Resetter reset{stmt};
        while (NextRow(stmt)) onRow(Row(stmt));
    }
    // The first column of the first row, when there is one.
    template <typename... Args>
    std::optional<std::int64_t> Int(std::string_view sql, const Args&... args) {
        std::optional<std::int64_t> out;
        Each(sql, [&](const Row& r) {
            if (!out && !r.IsNull(0)) out = r.Int(0);
        }, args...);
        return out;
    }
    template <typename... Args>
    std::optional<std::string> Text(std::string_view sql, const Args&... args) {
        std::optional<std::string> out;
        Each(sql, [&](const Row& r) {
            if (!out && !r.IsNull(0)) out = r.Text(0);
        }, args...);
        return out;
    }
    // From now on, notes the tables whose rows this connection changes (rowid tables: all of the server's).
    void TrackChangedTables();
    // The tables changed since the last call (or since tracking began), and forgets them.
    std::vector<std::string> TakeChangedTables();
    std::int64_t LastInsertId() const;

    void Begin();
    // A read transaction: one snapshot for all its statements.
    void BeginRead();
    void Commit();
    void Rollback() noexcept;

private:
    explicit Database(sqlite3* db) : db_(db) {}
    // Values are bound without a copy: the arguments outlive the statement's run, and every use of a
    // statement binds all its parameters anew (or clears them).
    struct Resetter {
        sqlite3_stmt* stmt;
        ~Resetter();
    };
    void BindOne(sqlite3_stmt* stmt, int index, std::nullptr_t);
    void BindOne(sqlite3_stmt* stmt, int index, std::string_view v);
    void BindOne(sqlite3_stmt* stmt, int index, const std::string& v) { BindOne(stmt, index, std::string_view(v)); }
    void BindOne(sqlite3_stmt* stmt, int index, const char* v) { BindOne(stmt, index, std::string_view(v)); }
    void BindInt(sqlite3_stmt* stmt, int index, std::int64_t v);
    template <typename T>
    requires std::is_integral_v<T>
    void BindOne(sqlite3_stmt* stmt, int index, T v) { BindInt(stmt, index, static_cast<std::int64_t>(v)); }
    template <typename... Args>
    void BindAll([[maybe_unused]] sqlite3_stmt* stmt, const Args&... args) {
        [[maybe_unused]] int index = 0;
        (BindOne(stmt, ++index, args), ...);
    }

    sqlite3_stmt* Prepared(std::string_view sql);
    // The cached statement, reset, ready for `count` parameters.
    sqlite3_stmt* Start(std::string_view sql, std::size_t count);
    // Steps to the end; the rows changed.
    int Finish(sqlite3_stmt* stmt);
    // True with a row; false at the end; throws on an error.
    bool NextRow(sqlite3_stmt* stmt);
    void Step(std::string_view sql, std::string_view what);
    [[noreturn]] void Fail(std::string_view what) const;

    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    static void OnUpdate(void* self, int op, const char* database, const char* table, long long rowid);

    sqlite3* db_;
    bool reader_ = false;
    std::vector<std::string> changedTables_;
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> statements_;
};

}  // namespace server
