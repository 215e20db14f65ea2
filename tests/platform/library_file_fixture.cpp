// A small shared library of the test's own, cut and patched by library_file_test.cpp: code, read-only
// data, writable data and a dynamic section, as every library has.

extern "C" {

__attribute__((visibility("default"))) extern const char kLibraryFileFixtureText[];
const char kLibraryFileFixtureText[] = "library file fixture";
__attribute__((visibility("default"))) int library_file_fixture_counter = 7;

__attribute__((visibility("default"))) int library_file_fixture_entry(int step) {
  library_file_fixture_counter += step;
  return library_file_fixture_counter + kLibraryFileFixtureText[0];
}
}
