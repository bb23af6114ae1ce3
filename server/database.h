#pragma once
// A thin SQLite layer for the server's accounts: one connection, prepared statements cached by their
// text, and values only ever bound as parameters (no SQL is built from outside input). Failures throw
// `DatabaseError`, which the request layer turns into a rolled-back transaction and an error reply.
//
// Not thread-safe by itself: one connection writes, one request's transaction at a time; reader
// connections (each used by one request at a time) read beside it under WAL and refuse any write.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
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

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;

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
        return RunValues(sql, {ToValue(args)...});
    }
    // Calls `onRow` for every result row.
    template <typename Fn, typename... Args>
    void Each(std::string_view sql, Fn&& onRow, const Args&... args) {
        EachValues(sql, {ToValue(args)...}, [&](const Row& r) { onRow(r); });
    }
    // The first column of the first row, when there is one.
    template <typename... Args>
    std::optional<std::int64_t> Int(std::string_view sql, const Args&... args) {
        std::optional<std::int64_t> out;
        EachValues(sql, {ToValue(args)...}, [&](const Row& r) {
            if (!out && !r.IsNull(0)) out = r.Int(0);
        });
        return out;
    }
    template <typename... Args>
    std::optional<std::string> Text(std::string_view sql, const Args&... args) {
        std::optional<std::string> out;
        EachValues(sql, {ToValue(args)...}, [&](const Row& r) {
            if (!out && !r.IsNull(0)) out = r.Text(0);
        });
        return out;
    }
    std::int64_t LastInsertId() const;

    void Begin();
    // A read transaction: one snapshot for all its statements.
    void BeginRead();
    void Commit();
    void Rollback() noexcept;

private:
    explicit Database(sqlite3* db) : db_(db) {}
    static SqlValue ToValue(std::nullptr_t) { return nullptr; }
    static SqlValue ToValue(std::string_view v) { return std::string(v); }
    static SqlValue ToValue(const std::string& v) { return v; }
    static SqlValue ToValue(const char* v) { return std::string(v); }
    template <typename T>
    requires std::is_integral_v<T>
    static SqlValue ToValue(T v) { return static_cast<std::int64_t>(v); }

    sqlite3_stmt* Prepared(std::string_view sql);
    int RunValues(std::string_view sql, const std::vector<SqlValue>& values);
    void EachValues(std::string_view sql, const std::vector<SqlValue>& values,
                    const std::function<void(const Row&)>& onRow);
    void Bind(sqlite3_stmt* stmt, const std::vector<SqlValue>& values);
    void Step(std::string_view sql, std::string_view what);
    [[noreturn]] void Fail(std::string_view what) const;

    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };

    sqlite3* db_;
    bool reader_ = false;
    std::unordered_map<std::string, sqlite3_stmt*, TextHash, std::equal_to<>> statements_;
};

}  // namespace server
