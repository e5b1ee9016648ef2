// Builds a catalogue file from SQL scripts: build-template <output.db3> <script.sql>...
// The scripts run in order in one transaction into a fresh file, which then replaces the
// output, so a failed build never leaves a partial template behind.

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace
{
bool ReadScript(const char* path, std::string& text)
{
    // Only a failed open shows in the result. An empty script sets failbit on content, not on in,
    // so it counts as read and gives an empty text.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    text = content.str();
    return static_cast<bool>(in);
}

bool Run(sqlite3* db, const std::string& sql, const std::string& what)
{
    char* error = nullptr;
    // One call runs every statement of the script in turn and stops at the first that fails.
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::cerr << what << ": " << (error != nullptr ? error : sqlite3_errmsg(db)) << "\n";
    // SQLite allocates the message, so it goes back through sqlite3_free, which accepts null.
    sqlite3_free(error);
    return false;
}

bool Build(const std::string& path, int scriptCount, char** scripts)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
    {
        std::cerr << path << ": " << sqlite3_errmsg(db) << "\n";
        // SQLite usually hands out a handle even when opening fails. It holds the message just
        // printed and still has to be closed.
        sqlite3_close(db);
        return false;
    }
    bool built = Run(db, "BEGIN TRANSACTION", path);
    for (int i = 0; built && i < scriptCount; ++i)
    {
        std::string sql;
        built = ReadScript(scripts[i], sql);
        if (!built)
            std::cerr << scripts[i] << ": cannot be read\n";
        else
            built = Run(db, sql, scripts[i]);
    }
    built = built && Run(db, "COMMIT TRANSACTION", path);
    // The close stands first so that it happens after a failure too; closing with the transaction
    // still open rolls it back.
    return sqlite3_close(db) == SQLITE_OK && built;
}
}

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::cerr << "usage: " << argv[0] << " <output.db3> <script.sql>...\n";
        return 2;
    }
    const std::string output = argv[1];
    const std::string building = output + ".building";
    // A leftover from an interrupted run would be opened as an existing database and the scripts
    // would run on top of its contents.
    std::remove(building.c_str());
    if (!Build(building, argc - 2, argv + 2) || std::rename(building.c_str(), output.c_str()) != 0)
    {
        std::remove(building.c_str());
        std::cerr << output << ": not built\n";
        return 1;
    }
    return 0;
}
