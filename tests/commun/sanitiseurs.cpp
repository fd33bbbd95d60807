// Linked into every test program: the leaks of the system libraries Qt loads (font
// configuration, glib) are theirs, not ours; every other leak fails the test.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libglib\n"
           "leak:libgio\n"
           "leak:libdbus\n"
           "leak:libfreetype\n";
}
