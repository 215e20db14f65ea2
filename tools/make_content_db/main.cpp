// make_content_db OUTPUT SOURCE.sql...: builds the content database from SQL sources, in order.

#include <cstdio>
#include <filesystem>
#include <vector>

#include "tools/make_content_db/content_db_builder.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s OUTPUT SOURCE.sql...\n", argc > 0 ? argv[0] : "make_content_db");
    return 2;
  }
  std::vector<std::filesystem::path> sources(argv + 2, argv + argc);
  const auto result = zentrova::tools::BuildContentDatabase(argv[1], sources);
  if (!result.ok) {
    std::fprintf(stderr, "make_content_db: %s\n", result.error.c_str());
    return 1;
  }
  return 0;
}
