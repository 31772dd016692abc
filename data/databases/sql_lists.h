#pragma once
// Lists of ids in SQL filters: one bound placeholder per id.
#include <string>
#include <vector>

#include "engine/io/sqlite_database.h"

namespace Velmo::Sparvo::SqlLists {

// "?, ?, ?" for three ids.
std::string Placeholders(size_t count);
// Binds the ids from the given parameter index on; returns the next index.
int Bind(Engine::Sql::Statement& statement, int firstIndex, const std::vector<std::string>& ids);

}  // namespace Velmo::Sparvo::SqlLists
