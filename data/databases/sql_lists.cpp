/*
 * Builds the placeholders of SQL IN lists and binds their ids, one for each.
 */
#include "data/databases/sql_lists.h"

namespace Velmo::Sparvo::SqlLists {

std::string Placeholders(size_t count) {
  std::string text;
  for (size_t i = 0; i < count; ++i) text += i == 0 ? "?" : ", ?";
  return text;
}

// Returns the next free index: three ids from 2 give 5.
int Bind(Engine::Sql::Statement& statement, int firstIndex, const std::vector<std::string>& ids) {
  int index = firstIndex;
  for (const std::string& id : ids) statement.BindOne(index++, id);
  return index;
}

}  // namespace Velmo::Sparvo::SqlLists
