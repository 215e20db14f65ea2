-- The content database "Zentrova.dat": three tables, every column required. The program opens the file
-- read-only and reads columns by name. Rows are in memory.sql, hint.sql and point.sql.
CREATE TABLE memory (
  _id INTEGER PRIMARY KEY,
  title TEXT NOT NULL, title_eng TEXT NOT NULL,
  short TEXT NOT NULL, short_eng TEXT NOT NULL,
  red INTEGER NOT NULL, green INTEGER NOT NULL, blue INTEGER NOT NULL,
  descript TEXT NOT NULL, descript_eng TEXT NOT NULL,
  point0 TEXT NOT NULL, point1 TEXT NOT NULL, point2 TEXT NOT NULL, point3 TEXT NOT NULL,
  point4 TEXT NOT NULL, point5 TEXT NOT NULL, point6 TEXT NOT NULL,
  point0_eng TEXT NOT NULL, point1_eng TEXT NOT NULL, point2_eng TEXT NOT NULL, point3_eng TEXT NOT NULL,
  point4_eng TEXT NOT NULL, point5_eng TEXT NOT NULL, point6_eng TEXT NOT NULL
);
-- percent: the band index 0..10 of the type's activeness.
CREATE TABLE hint (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  memory INTEGER NOT NULL,
  percent INTEGER NOT NULL,
  hint TEXT NOT NULL,
  hint_eng TEXT NOT NULL
);
-- percent: the point band 0..4 of a type that comes close to the chosen one.
CREATE TABLE point (
  _id INTEGER PRIMARY KEY AUTOINCREMENT,
  memory INTEGER NOT NULL,
  percent INTEGER NOT NULL,
  hint TEXT NOT NULL,
  hint_eng TEXT NOT NULL
);
CREATE INDEX hint_key ON hint (memory, percent);
CREATE INDEX point_key ON point (memory, percent);
