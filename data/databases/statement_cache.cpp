/*
 * Lends out prepared statements by exact SQL text: Get takes an idle one from the pool or prepares
 * another, and the end of the lease puts it back.
 */
#include "data/databases/statement_cache.h"

namespace Velmo::Sparvo {

StatementCache::Lease::~Lease() {
  // A moved-from lease holds no statement and returns nothing.
  if (!statement_ || !cache_) return;
  statement_->Reset();
  cache_->pool_[sql_].push_back(std::move(statement_));
}

StatementCache::Lease StatementCache::Get(Engine::Sql::Database& db, std::string_view sql) {
  std::string key(sql);
  auto it = pool_.find(key);
  if (it != pool_.end() && !it->second.empty()) {
    auto statement = std::move(it->second.back());
    it->second.pop_back();
    return Lease(this, std::move(key), std::move(statement));
  }
  auto statement = std::make_unique<Engine::Sql::Statement>(db.Prepare(sql));
  return Lease(this, std::move(key), std::move(statement));
}

}  // namespace Velmo::Sparvo
