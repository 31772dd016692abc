#pragma once
// The layout of the content database "FullDB": what the content build writes and the game
// reads. Header only, so the content tools share it without linking the game's data layer.
namespace Velmo::Sparvo {

inline constexpr const char* kContentSchemaSql = R"sql(
  CREATE TABLE Drawing (id TEXT PRIMARY KEY NOT NULL, category TEXT, releaseDate TEXT, status TEXT,
                        matchingByNumbers TEXT, bannerOrder INTEGER NOT NULL DEFAULT 0);
  CREATE INDEX Drawing_category ON Drawing (category);
  CREATE INDEX Drawing_releaseDate ON Drawing (releaseDate);
  CREATE TABLE ByNumber (id TEXT PRIMARY KEY NOT NULL, drawingID TEXT, isDefault INTEGER NOT NULL DEFAULT 0,
                         refGemKey TEXT, data BLOB);
  CREATE INDEX ByNumber_drawingID ON ByNumber (drawingID);
  CREATE TABLE SparvoCategory (id TEXT PRIMARY KEY NOT NULL, banner INTEGER NOT NULL DEFAULT 0, hexColor TEXT,
                               numToUnlock INTEGER NOT NULL DEFAULT 0, catOrder INTEGER NOT NULL DEFAULT 0,
                               calendarMode INTEGER NOT NULL DEFAULT 0, startEndDate TEXT);
)sql";

}  // namespace Velmo::Sparvo
