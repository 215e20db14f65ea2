-- The last source: every Russian text a person reads gets the one rule of Russian typography (no-break
-- spaces before dashes, after one-letter words and between a number and its word), the same rule the
-- help pages and the programs' own tables get.
UPDATE memory SET title = russian_typography(title), short = russian_typography(short),
  descript = russian_typography(descript),
  point0 = russian_typography(point0), point1 = russian_typography(point1),
  point2 = russian_typography(point2), point3 = russian_typography(point3),
  point4 = russian_typography(point4), point5 = russian_typography(point5),
  point6 = russian_typography(point6);
UPDATE hint SET hint = russian_typography(hint);
UPDATE point SET hint = russian_typography(hint);
