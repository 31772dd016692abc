#pragma once
// A pool of prepared statements by SQL text, for the small queries that list screens run once
// per cell. A lease hands a statement out and takes it back, reset, when it goes; a statement
// already leased (a query run while another of the same text is being read) gets a second one.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/io/sqlite_database.h"

namespace Velmo::Sparvo {

class StatementCache {
 public:
  class Lease {
   public:
    Lease(StatementCache* cache, std::string sql, std::unique_ptr<Engine::Sql::Statement> statement)
        : cache_(cache), sql_(std::move(sql)), statement_(std::move(statement)) {}
    Lease(Lease&&) noexcept = default;
    Lease(const Lease&) = delete;
    ~Lease();
    Engine::Sql::Statement& operator*() { return *statement_; }
    Engine::Sql::Statement* operator->() { return statement_.get(); }

   private:
    StatementCache* cache_;
    std::string sql_;
    std::unique_ptr<Engine::Sql::Statement> statement_;
  };

  Lease Get(Engine::Sql::Database& db, std::string_view sql);
  // Finalizes every pooled statement (before the database closes).
  void Clear() { pool_.clear(); }

 private:
  std::unordered_map<std::string, std::vector<std::unique_ptr<Engine::Sql::Statement>>> pool_;
};

}  // namespace Velmo::Sparvo
